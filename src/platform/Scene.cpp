/*
 * Drives the element tree: it runs the component hooks, resumes tasks, routes host input to
 * widgets and turns changes into JSON batches. Elements register themselves under an id and a
 * name, and collect in m_dirty until take_render_batch() drains it. New elements under a hidden or
 * unreported parent wait in m_deferred until something is revealed. Hooks may change the tree
 * while they run, so the walks use snapshots and check again that a component is still shown.
 */
#include "platform/Scene.h"

#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Motion.h"
#include "platform/PropWriter.h"
#include "platform/Slider.h"
#include "platform/TextField.h"

#include <algorithm>

namespace plat {

Scene::Scene(Services services)
    : m_services(services)
{
    assert(services.prefs && services.random && services.screen && services.files && services.audio
        && services.share && services.browser && services.resources && services.log && services.transfer
        && services.tabs && services.players
        && "Scene: every service must be supplied; use the test doubles in native tests");
    // The root has id 0 and is registered first, which puts it at index 0 of m_by_id.
    // element_by_id() relies on ids matching the order of registration.
    m_root.reset(new Element(*this, nullptr, 0, "root", "root"));
    register_element(m_root.get());
}

Scene::~Scene() = default;

void Scene::register_element(Element* element)
{
    m_by_id.push_back(element);
    Named& named = m_by_name[element->name()];
    if (!named.first)
        named.first = element;
    ++named.count;
    element->mark_dirty();
}

Element* Scene::element_by_id(int id) const
{
    // The test for a negative id must come before the cast to size_t, which would turn -1 into a
    // huge index.
    if (id < 0 || id >= static_cast<int>(m_by_id.size()))
        return nullptr;
    return m_by_id[static_cast<size_t>(id)];
}

// A null result has two meanings, told apart by several: with no bearer of the name it is false,
// with two or more it is true and the caller has to walk the tree.
Element* Scene::only_element_named(std::string_view name, bool& several) const
{
    auto it = m_by_name.find(name);
    several = it != m_by_name.end() && it->second.count > 1;
    return it != m_by_name.end() && it->second.count == 1 ? it->second.first : nullptr;
}

Element* Scene::find_element(std::string_view name) const
{
    if (m_root->name() == name)
        return m_root.get();
    return m_root->find_descendant(name);
}

// Components of elements shown in the hierarchy, depth first. Passes walk this
// snapshot, so a hook may show, hide or add elements without upsetting the walk.
std::vector<Component*> Scene::shown_components() const
{
    return m_root->find_all<Component>(Hidden::Excluded);
}

void Scene::start()
{
    assert(!m_started && "Scene::start: the scene starts once");
    // Set before the hooks run, so is_started() is already true inside them.
    m_started = true;
    element_became_shown(*m_root);
}

void Scene::element_became_shown(Element& element)
{
    for (Component* c : element.find_all<Component>(Hidden::Excluded)) {
        // A hook earlier in this walk may have hidden the element again.
        if (!c->is_shown_in_hierarchy())
            continue;
        if (!c->m_created) {
            // Marked before the call, so that on_create() runs once even if the hook causes the
            // element to be shown again. on_visible() has no such flag and runs on each showing.
            c->m_created = true;
            c->on_create();
        }
        c->on_visible();
    }
}

void Scene::run_frame()
{
    // The press is latched for exactly one frame. Several presses before a frame count as one, and
    // a press made by a hook during this frame is kept for the next.
    m_back_down = m_back_pending;
    m_back_pending = false;
    for (Component* c : shown_components()) {
        if (!c->m_started && c->is_shown_in_hierarchy()) {
            c->m_started = true;
            c->on_first_frame();
        }
    }
    // A second snapshot and a separate pass, so every first-frame step is done before any
    // per-frame step. A component first shown by a hook of this frame is not started yet, is
    // skipped here, and makes needs_frame() true.
    for (Component* c : shown_components()) {
        if (c->m_started && c->is_shown_in_hierarchy())
            c->on_frame();
    }
    m_back_down = false;
    ++m_frame_count;
}

void Scene::end_of_frame()
{
    std::vector<TaskBody> resumed;
    // Swapping the list out lets a resumed body start new tasks without disturbing this loop;
    // those wait for the next end of frame.
    resumed.swap(m_waiting_tasks);
    for (auto& body : resumed)
        if (body() == Await::EndOfFrame)
            m_waiting_tasks.push_back(std::move(body));
}

bool Scene::needs_frame() const
{
    if (m_back_pending || !m_waiting_tasks.empty())
        return true;
    for (Component* c : shown_components())
        if (!c->m_started)
            return true;
    return false;
}

void Scene::start_task(TaskBody body)
{
    // The first step runs inside this call, so a task that returns Done at once is never stored.
    if (body() == Await::EndOfFrame)
        m_waiting_tasks.push_back(std::move(body));
}

void Scene::run_after_frame(bool& waiting, Callback<void()> run)
{
    if (waiting)
        return;
    waiting = true;
    // The first step, run at once by start_task(), only notes that a frame is due; end_of_frame()
    // runs the second. The flag is held by reference and must outlive the task.
    start_task([&waiting, run = std::move(run), drawn = false]() mutable {
        if (!drawn) {
            drawn = true;
            return Await::EndOfFrame;
        }
        // Cleared before run(), so that run() can itself ask for another run after the next frame.
        waiting = false;
        run();
        return Await::Done;
    });
}

void Scene::type(int element_id, std::string text)
{
    deliver(element_id, [&](Element& e) {
        if (auto* field = e.get<TextField>())
            field->user_set_text(std::move(text));
    });
}

void Scene::submit(int element_id)
{
    deliver(element_id, [](Element& e) {
        if (auto* field = e.get<TextField>())
            field->user_submit();
    });
}

Element* Scene::active_modal() const
{
    Element* top = nullptr;
    // The highest id wins, which is the modal created last, not the one opened last. With 12 and
    // 30 both shown, 30 takes the input; once 30 is hidden, 12 does.
    for (Element* e : m_modals)
        if (e->is_shown_in_hierarchy() && (!top || e->id() > top->id()))
            top = e;
    return top;
}

Element* Scene::input_target(int element_id) const
{
    Element* e = element_by_id(element_id);
    if (!e || !e->is_shown_in_hierarchy())
        return nullptr;
    if (Element* modal = active_modal(); modal && !modal->contains(*e))
        return nullptr;
    return e;
}

void Scene::click(int element_id)
{
    deliver(element_id, [](Element& e) {
        if (auto* button = e.get<Button>())
            button->click();
    });
}

void Scene::slide(int element_id, float value)
{
    deliver(element_id, [value](Element& e) {
        if (auto* slider = e.get<Slider>())
            slider->user_set_value(value);
    });
}

void Scene::choose(int element_id, int index)
{
    deliver(element_id, [index](Element& e) {
        if (auto* dropdown = e.get<Dropdown>())
            dropdown->user_choose(index);
    });
}

void Scene::motion_ended(int element_id, int play)
{
    // Bypasses input_target(), so a motion behind an open modal still gets its end.
    Element* e = element_by_id(element_id);
    if (!e || !e->is_shown_in_hierarchy())
        return;
    if (auto* motion = e->get<Motion>())
        motion->ended(play);
}

std::string Scene::broken_invariant() const
{
    for (Component* c : m_root->find_all<Component>(Hidden::Included))
        if (std::string fault = c->broken_invariant(); !fault.empty())
            return c->element().name() + ": " + fault;
    return {};
}

std::string Scene::take_render_batch()
{
    std::vector<Element*> pending = take_pending();
    std::string out = "[";
    // Room for a typical element at once, rather than growing by doubling
    // through the first batch of the whole scene.
    out.reserve(pending.size() * 160);
    bool first = true;
    for (Element* e : pending) {
        if (!e->m_dirty && !e->m_deferred)
            continue; // listed twice, and written already
        if (hold_back(*e))
            continue;
        // Decided only after hold_back(), so a held element leaves no stray comma.
        if (!first)
            out += ',';
        first = false;
        write_element(out, *e);
    }
    out += ']';
    return out;
}

std::vector<Element*> Scene::take_pending()
{
    // Once something was shown, what waited for it is looked at again, in
    // creation order with the changes, so that a parent always comes before
    // its children.
    std::vector<Element*> pending;
    // Without a reveal the deferred elements stay where they are and only the changes are looked
    // at.
    if (m_revealed && !m_deferred.empty()) {
        pending.reserve(m_deferred.size() + m_dirty.size());
        pending.insert(pending.end(), m_deferred.begin(), m_deferred.end());
        pending.insert(pending.end(), m_dirty.begin(), m_dirty.end());
        std::stable_sort(
            pending.begin(), pending.end(), [](Element* a, Element* b) { return a->id() < b->id(); });
        m_deferred.clear();
    } else {
        pending.swap(m_dirty);
    }
    m_dirty.clear();
    m_revealed = false;
    return pending;
}

// Lets through an element already reported, the root, and a new element whose parent is reported
// and shown. Say hidden panel 5 holds 6, and 6 holds 7: 5 is written, 6 waits because 5 is hidden,
// and 7 because 6 is unreported. After 5 is shown, the sorted pass writes 5, which lets 6 through,
// and then 7 if 6 is shown.
bool Scene::hold_back(Element& e)
{
    const Element* parent = e.parent();
    if (e.m_reported || !parent || (parent->m_reported && parent->is_shown()))
        return false;
    // Nothing was written, but the entry has left m_dirty; m_deferred now keeps the element
    // eligible in take_render_batch().
    e.m_dirty = false;
    if (!e.m_deferred) {
        e.m_deferred = true;
        m_deferred.push_back(&e);
    } else if (m_deferred.empty() || m_deferred.back()->id() < e.id()) {
        m_deferred.push_back(&e); // still waiting, after a reveal
    }
    return true;
}

void Scene::write_element(std::string& out, Element& e)
{
    e.m_dirty = false;
    e.m_deferred = false;
    // The id goes first because each PropWriter field begins with a comma.
    out += "{\"id\":";
    out += std::to_string(e.id());
    PropWriter w(out);
    if (!e.m_reported) {
        e.m_reported = true;
        write_identity(w, e);
    }
    write_element_props(w, e);
    for (auto& c : e.components())
        c->write_props(w);
    out += '}';
}

void Scene::write_identity(PropWriter& w, const Element& e)
{
    w.field("new", true);
    w.field("parent", e.parent() ? e.parent()->id() : -1);
    w.field("name", e.name());
    std::vector<std::string> kinds;
    for (auto& c : e.components())
        if (const char* kind = c->widget_kind())
            kinds.emplace_back(kind);
    w.field("kinds", kinds);
}

void Scene::write_element_props(PropWriter& w, Element& e)
{
    w.field("shown", e.is_shown());
    if (e.is_modal())
        w.field("modal", true);
    if (e.role() != Element::Role::None) {
        // The role's numeric value is the index, so the words must keep the order of
        // Element::Role.
        static const char* const roles[]
            = { "", "heading1", "heading2", "dialog", "sheet", "status", "region" };
        w.field("role", roles[static_cast<int>(e.role())]);
    }
    w.field("style", e.style());
    // Empty texts are left out, unless they clear one set before.
    if (!e.title().empty() || e.m_titled)
        w.field("title", e.title());
    if (!e.description().empty() || e.m_titled)
        w.field("description", e.description());
    // Stays true once set: after a title is cleared, the empty text is still sent and the host can
    // drop the old one.
    e.m_titled = e.m_titled || !e.title().empty() || !e.description().empty();
    if (e.has_size()) {
        w.field("w", e.width());
        w.field("h", e.height());
    }
    if (e.m_order_changed) {
        e.m_order_changed = false;
        std::vector<int> order;
        order.reserve(e.children().size());
        // Lists all children, including those held back, so an id can appear here before its own
        // element is written.
        for (auto& child : e.children())
            order.push_back(child->id());
        w.field("order", order);
    }
}

} // namespace plat
