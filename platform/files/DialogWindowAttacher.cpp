/*
 * Looks for the top-level windows of a given process on the X server and marks them as transient
 * for the top-level window that holds the owner window. The work is a chain of steps on a
 * connection of its own: each step sends a batch of requests, and a later poll takes up the
 * replies once the last one is in and sends the next batch. When no visible window has been marked
 * yet, the chain goes back to the root's children. DialogWindowAttacher holds one such search at a
 * time and drops it when it succeeds, gives up or is stopped.
 */
#include "platform/files/DialogWindowAttacher.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply: a reply taken up if it is there

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The bounds of one search: the windows looked at on each level, the top of
// the stacking order first (a dialog that just opened is near the top), and
// the levels: a client at the root, in a frame, or in a wrapper in a frame.
constexpr std::size_t kWindowsPerLevel = 256;
// Depth 1 is the root's children. A program window inside a wrapper inside a frame is found at
// depth 3, the last one looked at.
constexpr int kLevels = 3;

// xcb hands out replies and errors as malloc memory, so they must go to free and not to delete.
struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeMemory>;

// The reply to a request; null for an error, which is dropped.
template <typename T, typename Cookie>
Reply<T> replyOf(T* (*getReply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                 xcb_connection_t* connection, Cookie cookie) {
    // Errors are asked for and freed here, so callers see just a null reply, for instance for a
    // window that has been destroyed meanwhile.
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(getReply(connection, cookie, &error));
    std::free(error);
    return reply;
}

xcb_intern_atom_cookie_t internAtom(xcb_connection_t* connection, const char* name) {
    // The 0 turns off only-if-exists, so a name the server does not know yet is created and still
    // yields an atom.
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const auto reply = replyOf(xcb_intern_atom_reply, connection, cookie);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool hasProperty(const xcb_get_property_reply_t* reply) {
    // A property that is not set is reported by a valid reply with type None. The type is filled
    // in even when no data was asked for.
    return reply != nullptr && reply->type != XCB_ATOM_NONE;
}

// Children of a window, the top of the stacking order first, until into is
// full.
void addChildren(const xcb_query_tree_reply_t& tree, std::vector<xcb_window_t>& into) {
    // The server lists children from bottom to top, hence the backward loop. The limit counts what
    // into already holds, so the children of several parents on one level share the 256 places.
    const xcb_window_t* children = xcb_query_tree_children(&tree);
    for (int i = xcb_query_tree_children_length(&tree);
         i-- > 0 && into.size() < kWindowsPerLevel;) {
        into.push_back(children[i]);
    }
}

}  // namespace

// One search as a state machine. Whenever a take-up method returns searching, it has already sent
// the next batch through endStep; this must stay so, because the reply that ends a step can be
// taken up only once.
class DialogWindowAttacher::Search {
public:
    enum class Progress { searching, attached, givenUp };

    Search(xcb_connection_t* connection, xcb_window_t owner, std::uint32_t processId)
        : connection(connection), processId(processId), ancestor(owner) {
        // Both names are sent before either answer is taken up, so they cost one round trip
        // together.
        pidAtomCookie = internAtom(connection, "_NET_WM_PID");
        stateAtomCookie = internAtom(connection, "WM_STATE");
        endStep(Step::atoms);
    }
    // The search owns the connection from construction on, and closing it also discards replies
    // that were never taken up.
    ~Search() { xcb_disconnect(connection); }

    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    Progress poll() {
        // A broken connection never delivers the awaited replies, so the search ends here instead
        // of being polled for ever.
        if (xcb_connection_has_error(connection)) {
            return Progress::givenUp;
        }
        // The errors of a step come before its end, so they are in once it is.
        const bool answered = stepAnswered();
        takeUpEvents();
        if (!answered) {
            return Progress::searching;
        }
        switch (step) {
            case Step::atoms:
                return takeUpAtoms();
            case Step::ownerAncestor:
                return takeUpAncestor();
            case Step::rootChildren:
                return takeUpRootChildren();
            case Step::windowLevel:
                return takeUpWindowLevel();
            case Step::dialogWindows:
                return takeUpDialogWindows();
            case Step::changes:
                break;
        }
        return takeUpChanges();
    }

private:
    // The normal way runs from left to right. ownerAncestor repeats for each window on the way up
    // and windowLevel for each depth; the last three can lead back to rootChildren.
    enum class Step { atoms, ownerAncestor, rootChildren, windowLevel, dialogWindows, changes };

    struct Probe {
        xcb_window_t window;
        xcb_get_property_cookie_t pid;
        xcb_query_tree_cookie_t tree;
        // False at the deepest level, where tree was never requested and must not be waited for.
        bool hasTree;
    };
    struct Candidate {
        xcb_window_t window;
        xcb_get_property_cookie_t transientFor;
        xcb_get_window_attributes_cookie_t attributes;
    };
    struct Change {
        // The sequence number of the change request, which is matched against the numbers of
        // failed requests.
        std::uint32_t request;
        bool viewable;
    };

    // A step's requests end with one that needs no window: once its reply is
    // in, so are the replies (or errors) of all requests before it, and
    // taking them up does not wait.
    void endStep(Step next) {
        step = next;
        // The input focus serves only as a marker: the server answers in order, and this request
        // cannot fail because of a vanished window. The flush is needed, as nothing here waits for
        // a reply and so nothing else would push the batch out.
        stepEnd = xcb_get_input_focus(connection);
        xcb_flush(connection);
    }

    bool stepAnswered() {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        const int answered = xcb_poll_for_reply(connection, stepEnd.sequence, &reply, &error);
        std::free(reply);
        std::free(error);
        // Nonzero also covers an error in place of the reply; either way the step is over.
        return answered != 0;
    }

    // No events are selected; what comes is errors of the changes, which
    // have no reply of their own, and the events every client gets.
    void takeUpEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // Response type 0 marks an error. Changes are sent unchecked, so their errors arrive
            // in this queue, and full_sequence has the same 32-bit form as the number in the
            // request's cookie.
            if (event->response_type == 0) {
                failedRequests.push_back(event->full_sequence);
            }
            std::free(event);
        }
    }

    Progress takeUpAtoms() {
        pidAtom = atomOf(connection, pidAtomCookie);
        stateAtom = atomOf(connection, stateAtomCookie);
        if (pidAtom == XCB_ATOM_NONE || stateAtom == XCB_ATOM_NONE) {
            return Progress::givenUp;
        }
        sendAncestor();
        return Progress::searching;
    }

    void sendAncestor() {
        // A length of 0 fetches no data; the type in the reply is enough to tell whether the
        // property is set.
        ancestorState =
            xcb_get_property(connection, 0, ancestor, stateAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
        ancestorTree = xcb_query_tree(connection, ancestor);
        endStep(Step::ownerAncestor);
    }

    Progress takeUpAncestor() {
        const auto state = replyOf(xcb_get_property_reply, connection, ancestorState);
        const auto tree = replyOf(xcb_query_tree_reply, connection, ancestorTree);
        if (!tree || tree->parent == XCB_WINDOW_NONE) {
            return Progress::givenUp;  // the owner is gone, or is a root window
        }
        root = tree->root;
        // The climb stops at the window that carries WM_STATE, the client window known to the
        // window manager. For an owner inside a host window inside a frame it stops at the host
        // window and not at the frame. Without a window manager, the child of the root is taken.
        if (hasProperty(state.get()) || tree->parent == root) {
            ownerTopLevel = ancestor;
            sendRootChildren();
        } else {
            ancestor = tree->parent;
            sendAncestor();
        }
        return Progress::searching;
    }

    void sendRootChildren() {
        rootTree = xcb_query_tree(connection, root);
        endStep(Step::rootChildren);
    }

    Progress takeUpRootChildren() {
        const auto tree = replyOf(xcb_query_tree_reply, connection, rootTree);
        if (!tree) {
            return Progress::givenUp;
        }
        // Each round starts afresh, as windows found earlier may be gone by now.
        matches.clear();
        level.clear();
        addChildren(*tree, level);
        depth = 1;
        sendLevel();
        return Progress::searching;
    }

    void sendLevel() {
        probes.clear();
        for (const xcb_window_t window : level) {
            // The length counts 32-bit units, so 1 fetches just the process id.
            Probe probe{window,
                        xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                        {},
                        depth < kLevels};
            // Without trees at the last depth, the next level comes out empty, which ends the
            // descent.
            if (probe.hasTree) {
                probe.tree = xcb_query_tree(connection, window);
            }
            probes.push_back(probe);
        }
        endStep(Step::windowLevel);
    }

    bool isTheProgram(const xcb_get_property_reply_t* pid) const {
        // Type, format and length are checked before the value is read, since a client can store
        // anything under this property.
        return pid != nullptr && pid->type == XCB_ATOM_CARDINAL && pid->format == 32 &&
               xcb_get_property_value_length(pid) == 4 &&
               *static_cast<const std::uint32_t*>(xcb_get_property_value(pid)) == processId;
    }

    // The program's windows are kept; the search goes into the others, as a
    // window manager's frames hold the windows of the programs.
    Progress takeUpWindowLevel() {
        // probes still lists the windows just asked about, so level is free to collect the next
        // depth.
        level.clear();
        for (const Probe& probe : probes) {
            const auto pid = replyOf(xcb_get_property_reply, connection, probe.pid);
            Reply<xcb_query_tree_reply_t> tree;
            // The tree reply is taken up even when the window turns out to match, so that it is
            // freed and does not stay queued in the connection.
            if (probe.hasTree) {
                tree = replyOf(xcb_query_tree_reply, connection, probe.tree);
            }
            // A matching window is not searched further, so its inner windows do not become
            // matches of their own.
            if (isTheProgram(pid.get())) {
                matches.push_back(probe.window);
            } else if (tree) {
                addChildren(*tree, level);
            }
        }
        // Matches from upper levels wait until the deeper ones are done: one found at depth 1 is
        // handled together with those from depths 2 and 3.
        if (!level.empty()) {
            ++depth;
            sendLevel();
        } else if (!matches.empty()) {
            sendDialogWindows();
        } else {
            // Nothing has turned up yet, so the round begins again. Each poll handles at most one
            // step, so the caller's polling sets the pace.
            sendRootChildren();
        }
        return Progress::searching;
    }

    void sendDialogWindows() {
        candidates.clear();
        for (const xcb_window_t window : matches) {
            candidates.push_back({window,
                                  xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR,
                                                   XCB_ATOM_WINDOW, 0, 1),
                                  xcb_get_window_attributes(connection, window)});
        }
        endStep(Step::dialogWindows);
    }

    // Menus and other windows that bypass the window manager are left alone.
    Progress takeUpDialogWindows() {
        foundTransient = false;
        changes.clear();
        // Errors from earlier rounds are dropped before the changes go out, so what is collected
        // afterwards can belong to them.
        failedRequests.clear();
        for (const Candidate& candidate : candidates) {
            const auto transientFor =
                replyOf(xcb_get_property_reply, connection, candidate.transientFor);
            const auto attributes =
                replyOf(xcb_get_window_attributes_reply, connection, candidate.attributes);
            // No attributes means that the window has gone since it was found.
            if (!attributes || attributes->override_redirect) {
                continue;
            }
            const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            // A window that already names an owner is not overwritten. It counts as success only
            // while it is visible; a hidden one may be a helper window, and the search goes on.
            if (hasProperty(transientFor.get())) {
                foundTransient = foundTransient || viewable;
                continue;
            }
            const xcb_void_cookie_t change = xcb_change_property(
                connection, XCB_PROP_MODE_REPLACE, candidate.window, XCB_ATOM_WM_TRANSIENT_FOR,
                XCB_ATOM_WINDOW, 32, 1, &ownerTopLevel);
            // Hidden windows are changed too, so that the property is in place before they appear,
            // but they do not end the search.
            changes.push_back({change.sequence, viewable});
        }
        if (!changes.empty()) {
            endStep(Step::changes);
            return Progress::searching;
        }
        if (foundTransient) {
            return Progress::attached;
        }
        // Reached when the matches were gone, bypassed the window manager, or were transient but
        // hidden.
        sendRootChildren();
        return Progress::searching;
    }

    Progress takeUpChanges() {
        // With changes 41 (visible) and 42 (hidden), an error for 41 leaves no success and a new
        // round starts. Window 42 then has its property and counts as found once it is visible.
        const bool changedViewable =
            std::any_of(changes.begin(), changes.end(), [this](const Change& change) {
                return change.viewable && std::find(failedRequests.begin(), failedRequests.end(),
                                                    change.request) == failedRequests.end();
            });
        if (foundTransient || changedViewable) {
            return Progress::attached;
        }
        sendRootChildren();
        return Progress::searching;
    }

    xcb_connection_t* connection;
    std::uint32_t processId;
    Step step = Step::atoms;
    xcb_get_input_focus_cookie_t stepEnd{};

    xcb_intern_atom_cookie_t pidAtomCookie{};
    xcb_intern_atom_cookie_t stateAtomCookie{};
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_atom_t stateAtom = XCB_ATOM_NONE;

    // Starts as the owner window and moves up one parent per step until the top-level window is
    // reached.
    xcb_window_t ancestor;
    xcb_get_property_cookie_t ancestorState{};
    xcb_query_tree_cookie_t ancestorTree{};
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t ownerTopLevel = XCB_WINDOW_NONE;

    xcb_query_tree_cookie_t rootTree{};
    std::vector<xcb_window_t> level;
    int depth = 1;
    std::vector<Probe> probes;
    std::vector<xcb_window_t> matches;
    std::vector<Candidate> candidates;
    bool foundTransient = false;
    std::vector<Change> changes;
    std::vector<std::uint32_t> failedRequests;
};

DialogWindowAttacher::DialogWindowAttacher() = default;

// Defined here because destroying the held search needs the complete Search type.
DialogWindowAttacher::~DialogWindowAttacher() = default;

void DialogWindowAttacher::start(std::uintptr_t ownerWindow, pid_t processId) {
    stop();
    attached = false;
    // X window ids have 32 bits; a larger value would be cut by the cast below and name some other
    // window.
    if (ownerWindow == 0 || ownerWindow > std::numeric_limits<xcb_window_t>::max() ||
        processId <= 0) {
        return;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even on failure, and it has to be released as well.
        xcb_disconnect(connection);
        return;
    }
    search = std::make_unique<Search>(connection, static_cast<xcb_window_t>(ownerWindow),
                                      static_cast<std::uint32_t>(processId));
}

bool DialogWindowAttacher::poll() {
    if (!search) {
        return false;
    }
    const Search::Progress progress = search->poll();
    if (progress == Search::Progress::searching) {
        return true;
    }
    // The outcome is stored before the search is destroyed, so it can still be read after poll has
    // returned false.
    attached = progress == Search::Progress::attached;
    search.reset();
    return false;
}

// Closes the connection through Search's destructor, leaves attached as it was, and does nothing
// when no search is running.
void DialogWindowAttacher::stop() { search.reset(); }
