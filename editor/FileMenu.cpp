#include "editor/FileMenu.h"

FileMenu::FileMenu(AEffGUIEditor* editor, CBitmap** bitmaps)
    : ParamControlGroup(editor, 0), bitmaps(bitmaps) {}

void FileMenu::open() {}

void FileMenu::close() {}

void FileMenu::valueChanged(CDrawContext*, CControl*) {}
