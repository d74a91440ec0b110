#pragma once

#include "platform/Callback.h"
#include "platform/Element.h"
#include "platform/Services.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

// What a frame-stepped task wants after one step.
enum class Await { EndOfFrame, Done };

// Told of every input the scene takes, before and after it runs: what a tap,
// a move or a typed text changed can be seen by comparing.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void BeforeInput(Element& target) = 0;
    virtual void AfterInput(Element& target) = 0;
};

// A frame-stepped task: the scene calls the body once when the task starts and,
// each time it returns Await::EndOfFrame, again after the current frame has been
// drawn. The body keeps its own step counter.
using TaskBody = Callback<Await()>;

// The scene: the element tree, the services, the frame loop and the input that
// the host feeds in. One definition runs in the browser and under the tests.
//
// Lifecycle, in the order the host drives it:
//   start()        creation and became-visible steps of every shown component,
//                  depth first in hierarchy order;
//   run_frame()    before-first-frame steps of newly shown components, then the
//                  per-frame step of every shown component, both in hierarchy order;
//   end_of_frame() after the frame has been drawn: resumes waiting tasks.
class Scene {
public:
    explicit Scene(Services services);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Element& root() { return *m_root; }
    const Services& services() const { return m_services; }

    // --- Frame loop ---
    void start();
    bool is_started() const { return m_started; }
    void run_frame();
    void end_of_frame();
    long frame_count() const { return m_frame_count; }
    // Whether the host should schedule another frame: a component waits for its
    // first frame, a task waits for the end of the frame, or a key press is pending.
    bool needs_frame() const;

    // --- Tasks ---
    void start_task(TaskBody body);
    // Runs `run` once the current frame has been drawn. While one waits,
    // `waiting` is true and another call adds nothing: a burst of changes in one
    // frame is one run.
    void run_after_frame(bool& waiting, Callback<void()> run);
    bool has_waiting_tasks() const { return !m_waiting_tasks.empty(); }

    // --- Input from the host ---
    // A tap on a button, a slider moved by the user, a dropdown option picked.
    // Each is ignored unless the element is shown in the hierarchy and, while a
    // modal element is up, inside it.
    void click(int element_id);
    void slide(int element_id, float value);
    void choose(int element_id, int index);
    // Text typed into a text field (its whole new text), and Enter pressed in one.
    void type(int element_id, std::string text);
    void submit(int element_id);
    // The back key (Escape, or the browser's back button) went down.
    void press_back_key() { m_back_pending = true; }
    // True during the frame that follows a back key press; a held key counts once.
    bool back_key_down() const { return m_back_down; }
    // The element's motion (Motion) ran to the end of its play number `play`.
    // Not the user's input: the input observers hear nothing of it.
    void motion_ended(int element_id, int play);

    // The modal element that takes the input now, or nullptr.
    Element* active_modal() const;
    void add_input_observer(InputObserver* observer) { m_input_observers.push_back(observer); }

    // --- Lookups ---
    Element* element_by_id(int id) const;
    Element* find_element(std::string_view name) const;

    // The single instance of T in the scene, hidden elements included.
    template <class T> T* find_instance() const { return m_root->find_first<T>(Hidden::Included); }

    // The first broken invariant of any component, "<element>: <what>", or nothing.
    std::string broken_invariant() const;

    // --- Rendering ---
    // The elements changed since the last call, as a JSON array for the host.
    // New elements come parent first and carry their parent's id and widget kinds.
    // What stands inside a hidden element is reported once that element is
    // shown (with everything it is by then), so a panel never opened costs
    // the host nothing.
    std::string take_render_batch();
    bool has_changes() const { return !m_dirty.empty(); }

private:
    friend class Element;

    void register_element(Element* element);
    // The element an input goes to, or nullptr when the input is to be ignored.
    Element* input_target(int element_id) const;
    // Runs an input on its target between the observers' two calls.
    template <class Act> void deliver(int element_id, Act&& act);
    void note_dirty(Element* element) { m_dirty.push_back(element); }
    void note_revealed() { m_revealed = true; }
    // The one element that bears name, or nullptr; several tells the caller to walk.
    Element* only_element_named(std::string_view name, bool& several) const;
    void element_became_shown(Element& element);
    std::vector<Component*> shown_components() const;
    // The steps of take_render_batch(): what to look at, what waits for its
    // parent to be shown, and one element written.
    std::vector<Element*> take_pending();
    bool hold_back(Element& element);
    static void write_element(std::string& out, Element& element);
    static void write_identity(PropWriter& w, const Element& element);
    static void write_element_props(PropWriter& w, Element& element);

    Services m_services;
    std::unique_ptr<Element> m_root;
    std::vector<Element*> m_by_id;
    // How many elements bear each name, and the first: a lookup of a name that
    // only one element has needs no walk of the tree. Names never change, so
    // the keys can view them.
    struct Named {
        Element* first { nullptr };
        int count { 0 };
    };
    std::unordered_map<std::string_view, Named> m_by_name;
    std::vector<Element*> m_dirty;
    // New elements whose parent is hidden or not reported yet, in creation order.
    std::vector<Element*> m_deferred;
    bool m_revealed { false };
    std::vector<Element*> m_modals;
    std::vector<InputObserver*> m_input_observers;
    std::vector<TaskBody> m_waiting_tasks;
    bool m_started { false };
    bool m_back_pending { false };
    bool m_back_down { false };
    long m_frame_count { 0 };
};

template <class Act> void Scene::deliver(int element_id, Act&& act)
{
    Element* e = input_target(element_id);
    if (!e)
        return;
    auto observers = m_input_observers;
    for (InputObserver* o : observers)
        o->BeforeInput(*e);
    act(*e);
    for (InputObserver* o : observers)
        o->AfterInput(*e);
}

} // namespace plat
