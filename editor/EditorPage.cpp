/*
 * Shows and hides a set of owned control groups as one unit. setVisible opens or closes them all
 * through the frame given by attach, and addGroup opens a late arrival when the page is already
 * up. Without a frame only the visible flag changes, and a later attach opens nothing by itself.
 */
#include "editor/EditorPage.h"

#include "editor/PagedFrame.h"
#include "editor/ParamControlGroup.h"

EditorPage::EditorPage(CBitmap* background, int groupCapacity) : background(background) {
    groups.reserve(static_cast<std::size_t>(groupCapacity));
}

EditorPage::~EditorPage() {
    for (ParamControlGroup* group : groups) {
        delete group;
    }
}

void EditorPage::addGroup(ParamControlGroup* group) {
    groups.push_back(group);
    if (frame && visible) {
        group->open();
    }
}

void EditorPage::setVisible(bool shown) {
    if (shown == visible) {
        return;
    }
    visible = shown;
    if (!frame) {
        return;
    }
    if (shown) {
        frame->setBackground(background);
        for (ParamControlGroup* group : groups) {
            group->open();
        }
    } else {
        for (ParamControlGroup* group : groups) {
            group->close();
        }
    }
}

void EditorPage::setParameter(int32_t index, float value) {
    if (!visible) {
        return;
    }
    for (ParamControlGroup* group : groups) {
        if (group->getTag() == index) {
            group->setValue(value);
            return;
        }
    }
}

// Any index outside the groups, negative ones included, gives null, so a caller can pass an
// unchecked difference and test the result.
ParamControlGroup* EditorPage::getGroup(int i) const {
    return i >= 0 && i < getGroupCount() ? groups[static_cast<std::size_t>(i)] : nullptr;
}
