/*
 * Maps a filter type to a function that hands a clip knee to the matching filter holder of a
 * FilterSection.
 */
#include "engine/voice/ClipKneeSetterTable.h"

#include "engine/voice/FilterSection.h"

template <auto holder>
void ClipKneeSetterTable::setKnee(FilterSection* section, float knee) {
    (section->*holder).setClipKnee(knee);
}

// The order must match filterTable in FilterSection, or the knee would reach a holder other than
// the selected one.
const ClipKneeSetter ClipKneeSetterTable::entries[typeCount] = {
    setKnee<&FilterSection::lowpass6>,     setKnee<&FilterSection::lowpass12>,
    setKnee<&FilterSection::lowpass18>,    setKnee<&FilterSection::lowpass24>,
    setKnee<&FilterSection::highpass6>,    setKnee<&FilterSection::highpass12>,
    setKnee<&FilterSection::highpass18>,   setKnee<&FilterSection::highpass24>,
    setKnee<&FilterSection::bandPass12>,   setKnee<&FilterSection::bandPass12>,
    setKnee<&FilterSection::bandPass24>,   setKnee<&FilterSection::bandPass24>,
    setKnee<&FilterSection::bandReject12>, setKnee<&FilterSection::bandReject12>,
    setKnee<&FilterSection::bandReject24>, setKnee<&FilterSection::bandReject24>,
};

// The type must already be in range; FilterSection::setType ignores larger values.
ClipKneeSetter ClipKneeSetterTable::at(int type) { return entries[type]; }
