#pragma once

// A page of the editor: the control groups it owns, opened together while
// the page is shown and closed while it is hidden (their values live on),
// and the frame background it shows.

#include <cstdint>
#include <vector>

class CBitmap;
class PagedFrame;
class ParamControlGroup;

class EditorPage {
public:
    // background: the frame's background while the page is shown, or null.
    EditorPage(CBitmap* background, int groupCapacity);
    // Deletes the groups; their views belong to the frame.
    virtual ~EditorPage();

    EditorPage(const EditorPage&) = delete;
    EditorPage& operator=(const EditorPage&) = delete;

    // Takes the group over; opens it at once when the page is shown.
    void addGroup(ParamControlGroup* group);
    void setVisible(bool shown);
    bool isVisible() const { return visible; }

    // Sets the frame the page is on (the frame's addPage does this).
    void attach(PagedFrame* pagedFrame) { frame = pagedFrame; }

    // A parameter value for the page: by default the first group with that
    // tag takes it, only while shown.
    virtual void setParameter(int32_t index, float value);

    int getGroupCount() const { return static_cast<int>(groups.size()); }
    ParamControlGroup* getGroup(int i) const;

protected:
    PagedFrame* frame = nullptr;
    CBitmap* background;
    std::vector<ParamControlGroup*> groups;
    bool visible = false;
};
