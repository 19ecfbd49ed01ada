/*
 * Keeps two strings: the committed text in a fixed buffer, and editText, a working copy for the
 * edit in progress. A press asks the frame for focus, takeFocus fills the copy, onKeyDown changes
 * it, and endEdit either writes it back through setText or drops it. An edit ended by a key clears
 * editing first and gives up focus second, so looseFocus then finds nothing left to commit.
 */
#include "platform/guikit/CTextEdit.h"

#include <cstring>

#include "platform/guikit/CFrame.h"
#include "platform/vst2/VstStrings.h"

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* initial,
                     CBitmap* background, long style)
    : CParamDisplay(size, background, style) {
    setListener(listener);
    setTag(tag);
    setText(initial);
}

CTextEdit::~CTextEdit() { editing = false; }

void CTextEdit::setText(const char* newText) {
    // Comparing the shortened copy, not newText itself, means a long string that matches in its
    // first 255 bytes does not mark the view dirty. The zero fill gives the copy of the whole
    // buffer defined bytes to the end.
    char copy[maxTextLength + 1] = {};
    vstStrncpy(copy, newText, maxTextLength);
    if (std::strcmp(copy, text) != 0) {
        std::memcpy(text, copy, sizeof(text));
        setDirty(true);
    }
}

void CTextEdit::getText(char* out) const {
    if (out) {
        std::memcpy(out, text, sizeof(text));
    }
}

void CTextEdit::draw(CDrawContext* context) {
    if (!editing) {
        drawText(context, text);
        return;
    }
    // Background and frame, then the edited text left aligned, scrolled so
    // that the caret stays in view.
    drawText(context, nullptr);
    const CRect area = textArea();
    const CRect previous = context->getClipRect();
    CRect clip = area;
    clip.bound(previous);
    context->setClipRect(clip);
    context->setFont(fontId);
    const CCoord caretX = context->getStringWidth(editText.substr(0, caret).c_str());
    // In an area 50 wide, a caret at 80 scrolls the text by 31, which puts the caret at 49, the
    // last column inside.
    const CCoord scroll = caretX > area.width() - 1 ? caretX - (area.width() - 1) : 0;
    CRect textRect = area;
    textRect.left -= scroll;
    // The rectangle grows to hold the whole string, since the part right of the caret may reach
    // past the area; the clip set above does the cutting.
    textRect.right =
        std::max(textRect.right, textRect.left + context->getStringWidth(editText.c_str()) + 1);
    // Selected text is shown by swapping the font and back colours.
    if (allSelected && !editText.empty()) {
        CRect selection = textRect;
        selection.right = selection.left + context->getStringWidth(editText.c_str());
        context->setFillColor(fontColor);
        context->fillRect(selection);
        context->setFontColor(backColor);
    } else {
        context->setFontColor(fontColor);
    }
    context->drawString(editText.c_str(), textRect, false, kLeftText);
    // A full selection has no caret line; the line returns with the first key or press that clears
    // the selection.
    if (!allSelected) {
        const CCoord x = area.left + caretX - scroll;
        context->setFrameColor(fontColor);
        context->moveTo(CPoint(x, area.top + 1));
        context->lineTo(CPoint(x, area.bottom - 2));
    }
    context->setClipRect(previous);
}

std::size_t CTextEdit::caretFromX(CDrawContext* context, CCoord x) const {
    const CCoord offset = x - textArea().left;
    context->setFont(fontId);
    for (std::size_t i = 0; i < editText.size(); ++i) {
        const CCoord left = context->getStringWidth(editText.substr(0, i).c_str());
        const CCoord right = context->getStringWidth(editText.substr(0, i + 1).c_str());
        // The middle of a character decides the side: for one spanning 10 to 18, offset 13 puts
        // the caret before it and offset 14 after it.
        if (offset < (left + right) / 2) {
            return i;
        }
    }
    return editText.size();
}

void CTextEdit::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    // The first press only starts the edit with everything selected; a further press places the
    // caret. Without a frame there is nobody to hand out focus, so the view takes it directly.
    if (!editing) {
        if (CFrame* frame = getFrame()) {
            frame->setFocusView(this);
        } else {
            takeFocus(context);
        }
        return;
    }
    allSelected = false;
    caret = caretFromX(context, where.x);
    setDirty(true);
}

void CTextEdit::takeFocus(CDrawContext*) {
    editing = true;
    allSelected = true;
    editText = text;
    caret = editText.size();
    setDirty(true);
}

void CTextEdit::looseFocus(CDrawContext* context) {
    // Losing focus commits, unless a key has already ended the edit.
    if (editing) {
        endEdit(true, context);
    }
}

void CTextEdit::removed(CFrame* frame) {
    // Bypasses endEdit, so the committed text stays as it was and a looseFocus arriving later has
    // no effect.
    editing = false;
    allSelected = false;
    CParamDisplay::removed(frame);
}

void CTextEdit::endEdit(bool commit, CDrawContext* context) {
    // Cleared before the listener is told, so that a focus change made from its callback cannot
    // commit a second time.
    editing = false;
    allSelected = false;
    setDirty(true);
    if (!commit) {
        return;
    }
    setText(editText.substr(0, maxTextLength).c_str());
    if (!listener) {
        return;
    }
    // Edits ended by a key come without a context, so one is made on the frame for the call. With
    // no frame, the null context is passed on.
    if (context || !getFrame()) {
        notifyListener(context);
    } else {
        CDrawContext own(getFrame());
        notifyListener(&own);
    }
}

// Gives the keyboard back to the frame once the edit has ended.
void CTextEdit::stopFocus() {
    // Focus may have moved to another view during the notification, and that view must keep it.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this) {
        frame->setFocusView(nullptr);
    }
}

void CTextEdit::insertCharacter(char character) {
    // Typing over a selection replaces it, so this runs before the length check and a full field
    // can still be overtyped.
    if (allSelected) {
        editText.clear();
        caret = 0;
        allSelected = false;
    }
    // At 255 bytes further characters are dropped, though the key still counts as used.
    if (editText.size() < static_cast<std::size_t>(maxTextLength)) {
        editText.insert(caret, 1, character);
        ++caret;
    }
}

bool CTextEdit::onKeyDown(VstKeyCode& keyCode) {
    if (!editing) {
        return false;
    }
    switch (keyCode.virt) {
        case VKEY_RETURN:
        case VKEY_ENTER:
            endEdit(true, nullptr);
            stopFocus();
            return true;
        case VKEY_ESCAPE:
            endEdit(false, nullptr);
            stopFocus();
            return true;
        case VKEY_BACK:
            if (allSelected) {
                editText.clear();
                caret = 0;
            } else if (caret > 0) {
                editText.erase(--caret, 1);
            }
            break;
        case VKEY_DELETE:
            if (allSelected) {
                editText.clear();
                caret = 0;
            } else if (caret < editText.size()) {
                editText.erase(caret, 1);
            }
            break;
        case VKEY_LEFT:
            // From a full selection, Left goes to the start and Right to the end, whatever the
            // caret was.
            caret = allSelected ? 0 : (caret > 0 ? caret - 1 : 0);
            break;
        case VKEY_RIGHT:
            caret = allSelected ? editText.size() : std::min(caret + 1, editText.size());
            break;
        case VKEY_HOME:
            caret = 0;
            break;
        case VKEY_END:
            caret = editText.size();
            break;
        case VKEY_SPACE:
            insertCharacter(' ');
            break;
        // Plain characters arrive with virt 0. Codes 32 to 126 and 160 to 255 are stored as one
        // byte each; control codes are refused and leave the selection alone.
        case 0: {
            const VstInt32 c = keyCode.character;
            if ((c >= 32 && c < 127) || (c >= 160 && c < 256)) {
                insertCharacter(static_cast<char>(c));
                break;
            }
            return false;
        }
        default:
            return false;
    }
    // Reached by keys that edited the text or moved the caret; each of them ends the selection.
    allSelected = false;
    setDirty(true);
    return true;
}
