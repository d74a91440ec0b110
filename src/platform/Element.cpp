/*
 * Builds and changes the tree of elements and reports changes to the Scene they share. The setters
 * compare first and end in mark_dirty, which hands an element to the scene once until its flag is
 * cleared. Components reach the tree through the link that attach sets, so element() and scene()
 * work only after that. In a running scene, add_child, set_shown and attach also start what has
 * just become visible.
 */
#include "platform/Element.h"

#include "platform/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat {

Element& Component::element() const
{
    assert(m_element && "Component::element: the component is not attached to an element yet");
    return *m_element;
}

Scene& Component::scene() const
{
    return element().scene();
}

bool Component::is_shown_in_hierarchy() const
{
    return m_element && m_element->is_shown_in_hierarchy();
}

// Does nothing before attach, so a property may be set on a component that is not on an element
// yet.
void Component::mark_dirty() const
{
    if (m_element)
        m_element->mark_dirty();
}

Element::Element(Scene& scene, Element* parent, int id, std::string name, std::string style)
    : m_scene(&scene)
    , m_parent(parent)
    , m_id(id)
    , m_name(std::move(name))
    , m_style(std::move(style))
{ }

Element& Element::add_child(Chars name, Chars style)
{
    int id = static_cast<int>(m_scene->m_by_id.size());
    // Plain new, because make_unique cannot reach the private constructor. The element's address
    // stays fixed when m_children grows, so ref remains valid.
    std::unique_ptr<Element> child(new Element(*m_scene, this, id, name.str(), style.str()));
    Element& ref = *child;
    m_children.push_back(std::move(child));
    m_scene->register_element(&ref);
    // A child added to a shown part of a running scene is shown at once.
    if (m_scene->is_started() && ref.is_shown_in_hierarchy())
        m_scene->element_became_shown(ref);
    return ref;
}

// Children A, B, C with first = {C, A} become C, A, B. An element listed twice is placed once,
// since its slot is empty after the first move.
void Element::reorder_children(const std::vector<Element*>& first)
{
    std::vector<Element*> before;
    before.reserve(m_children.size());
    for (auto& child : m_children)
        before.push_back(child.get());
    std::vector<std::unique_ptr<Element>> ordered;
    ordered.reserve(m_children.size());
    for (Element* e : first) {
        // The null test matters: slots already moved out are null and would match a null entry.
        if (!e || e->m_parent != this)
            continue;
        auto it = std::find_if(m_children.begin(), m_children.end(), [e](auto& c) { return c.get() == e; });
        if (it != m_children.end())
            ordered.push_back(std::move(*it));
    }
    for (auto& child : m_children)
        if (child)
            ordered.push_back(std::move(child));
    bool same = std::equal(ordered.begin(), ordered.end(), before.begin(), before.end(),
        [](auto& a, Element* b) { return a.get() == b; });
    // Assigned even when the order is the same, because the old vector now holds only emptied
    // pointers.
    m_children = std::move(ordered);
    if (same)
        return;
    m_order_changed = true;
    mark_dirty();
}

// The scene's lookup is not limited to this subtree, so its result counts only when it lies below
// this element; an element is not its own descendant.
Element* Element::find_descendant(Chars name) const
{
    // A name that one element alone bears is found at once; only a name that
    // several share needs the walk, which finds the first of them in order.
    bool several = false;
    if (Element* only = m_scene->only_element_named(name, several); !several)
        return only && only != this && contains(*only) ? only : nullptr;
    return walk_for(name);
}

Element* Element::walk_for(std::string_view name) const
{
    for (auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
        if (auto* found = child->walk_for(name))
            return found;
    }
    return nullptr;
}

void Element::wiring_fault(std::string_view name, const char* what) const
{
    std::fprintf(stderr, "Element::named: \"%.*s\" under \"%s\": %s; the scene's builders must create it\n",
        static_cast<int>(name.size()), name.data(), m_name.c_str(), what);
    std::abort();
}

bool Element::is_shown_in_hierarchy() const
{
    for (const Element* e = this; e; e = e->m_parent)
        if (!e->m_shown)
            return false;
    return true;
}

void Element::set_shown(bool shown)
{
    if (m_shown == shown)
        return;
    // Read before the flag changes, so that only a real step from hidden to visible starts
    // components. Under a hidden parent the flag is stored and nothing starts yet.
    bool was_visible = is_shown_in_hierarchy();
    m_shown = shown;
    mark_dirty();
    if (shown)
        m_scene->note_revealed();
    if (!was_visible && is_shown_in_hierarchy() && m_scene->is_started())
        m_scene->element_became_shown(*this);
}

void Element::set_size(float width, float height)
{
    // m_has_size lets a first set_size(0, 0) through, though both fields are already 0.
    if (m_has_size && m_width == width && m_height == height)
        return;
    m_has_size = true;
    m_width = width;
    m_height = height;
    mark_dirty();
}

template <class T> void Element::set_property(T& field, T value)
{
    if (field == value)
        return;
    field = std::move(value);
    mark_dirty();
}

void Element::set_style(std::string style)
{
    set_property(m_style, std::move(style));
}

void Element::set_title(std::string title)
{
    set_property(m_title, std::move(title));
}

void Element::set_description(std::string description)
{
    set_property(m_description, std::move(description));
}

void Element::set_role(Role role)
{
    set_property(m_role, role);
}

void Element::set_modal(bool modal)
{
    if (modal == m_modal)
        return;
    // m_modals keeps the order in which elements became modal; the test above keeps an element
    // from being listed twice.
    m_modal = modal;
    if (modal)
        m_scene->m_modals.push_back(this);
    else
        std::erase(m_scene->m_modals, this);
    mark_dirty();
}

bool Element::contains(const Element& other) const
{
    for (const Element* e = &other; e; e = e->m_parent)
        if (e == this)
            return true;
    return false;
}

void Element::attach(std::unique_ptr<Component> component)
{
    // The link comes first, because on_create and on_visible may call element() or scene().
    component->m_element = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    mark_dirty();
    // A component added to a shown element of a running scene starts like one
    // that was there when the element was shown.
    if (m_scene->is_started() && is_shown_in_hierarchy()) {
        raw->m_created = true;
        raw->on_create();
        raw->on_visible();
    }
}

void Element::mark_dirty()
{
    if (m_dirty)
        return;
    m_dirty = true;
    m_scene->note_dirty(this);
}

} // namespace plat
