#include "plugin/MappedParameterFormatter.h"

#include <cstring>

#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

void MappedParameterFormatter::display(float value, char* text) const {
    const int32_t index = quantize(value, kChoiceCount);
    // 99 is tested before the lookup because the table has a real parameter 99, which a slot
    // therefore cannot pick.
    std::strcpy(text, index == kNotAssigned ? "-" : getParameterShortName(index));
}

void MappedParameterFormatter::displayLong(float value, char* text) const {
    const int32_t index = quantize(value, kChoiceCount);
    std::strcpy(text, index == kNotAssigned ? kNotAssignedName : getParameterLongName(index));
}
