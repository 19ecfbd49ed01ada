#include "engine/voice/ClipKneeSetterTable.h"

#include "engine/voice/FilterSection.h"

void ClipKneeSetterTable::lowpass6(FilterSection* section, float knee) { section->lowpass6.setClipKnee(knee); }
void ClipKneeSetterTable::lowpass12(FilterSection* section, float knee) { section->lowpass12.setClipKnee(knee); }
void ClipKneeSetterTable::lowpass18(FilterSection* section, float knee) { section->lowpass18.setClipKnee(knee); }
void ClipKneeSetterTable::lowpass24(FilterSection* section, float knee) { section->lowpass24.setClipKnee(knee); }
void ClipKneeSetterTable::highpass6(FilterSection* section, float knee) { section->highpass6.setClipKnee(knee); }
void ClipKneeSetterTable::highpass12(FilterSection* section, float knee) { section->highpass12.setClipKnee(knee); }
void ClipKneeSetterTable::highpass18(FilterSection* section, float knee) { section->highpass18.setClipKnee(knee); }
void ClipKneeSetterTable::highpass24(FilterSection* section, float knee) { section->highpass24.setClipKnee(knee); }
void ClipKneeSetterTable::bandPass12(FilterSection* section, float knee) { section->bandPass12.setClipKnee(knee); }
void ClipKneeSetterTable::bandPass24(FilterSection* section, float knee) { section->bandPass24.setClipKnee(knee); }
void ClipKneeSetterTable::bandReject12(FilterSection* section, float knee)
{
    section->bandReject12.setClipKnee(knee);
}
void ClipKneeSetterTable::bandReject24(FilterSection* section, float knee)
{
    section->bandReject24.setClipKnee(knee);
}

const ClipKneeSetter ClipKneeSetterTable::entries[typeCount] = {
    lowpass6,   lowpass12,   lowpass18,    lowpass24,    highpass6,    highpass12,   highpass18,   highpass24,
    bandPass12, bandPass12,  bandPass24,   bandPass24,   bandReject12, bandReject12, bandReject24, bandReject24,
};

ClipKneeSetter ClipKneeSetterTable::at(int type) { return entries[type]; }
