# Writes OUTPUT, a C++ file holding each PNG of INPUTS as a byte array and
# the lookup findSkinResource (SkinResources.h). A file's resource id is the
# number its name starts with ("128-main-page.png" is id 128).
set(arrays "")
set(entries "")
set(count 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  string(REGEX MATCH "^[0-9]+" id "${name}")
  if(id STREQUAL "")
    message(FATAL_ERROR "skin file without a resource id: ${name}")
  endif()
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char bitmap${id}[${size}] = {\n    ${bytes}\n};\n\n")
  string(APPEND entries "    {${id}, bitmap${id}, sizeof(bitmap${id})},\n")
  math(EXPR count "${count} + 1")
endforeach()

file(WRITE ${OUTPUT} "// Generated from resources/skin/*.png by EmbedSkin.cmake; do not edit.
#include \"resources/SkinResources.h\"

namespace {

${arrays}struct Entry {
    long id;
    const unsigned char* data;
    std::size_t size;
};

const Entry entries[] = {
${entries}};

}  // namespace

bool findSkinResource(long resourceId, const unsigned char*& data, std::size_t& size) {
    for (const Entry& entry : entries) {
        if (entry.id == resourceId) {
            data = entry.data;
            size = entry.size;
            return true;
        }
    }
    return false;
}

int skinResourceCount() { return ${count}; }
")
