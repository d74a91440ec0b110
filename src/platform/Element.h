#pragma once

#include "platform/Chars.h"
#include "platform/Component.h"

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace plat {

class Scene;

// Whether a lookup also returns components of hidden elements.
enum class Hidden { Excluded, Included };

// A node of the scene: a name, a parent, children in order, an own shown flag
// and the components that sit on it. Parents own their children, elements own
// their components; every other link is a raw, non-owning pointer.
class Element {
public:
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- Tree ---
    const std::string& name() const { return m_name; }
    int id() const { return m_id; }
    Element* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<Element>>& children() const { return m_children; }
    Scene& scene() const { return *m_scene; }

    // Appends a child; style names the CSS classes the host gives its DOM node.
    Element& add_child(Chars name, Chars style = {});

    // The first descendant with this name, depth first, or nullptr.
    Element* find_descendant(Chars name) const;

    // Puts the listed children first, in the listed order, and the others after
    // them as they stood (a listed element that is no child is skipped); the
    // host moves their nodes to match, so the reading and Tab order follow.
    void reorder_children(const std::vector<Element*>& first);

    // The descendant named name (T = Element), or the component T on it: how the
    // scene wires what it has just built. A name that is not there, or an element
    // without a T, is a fault of the scene's code: it stops the program, saying which.
    template <class T> T& named(Chars name) const
    {
        Element* e = find_descendant(name);
        if (!e)
            wiring_fault(name, "no element of that name");
        if constexpr (std::is_same_v<T, Element>) {
            return *e;
        } else {
            T* t = e->get<T>();
            if (!t)
                wiring_fault(name, "the element has no component of the type asked for");
            return *t;
        }
    }

    // --- Visibility ---
    bool is_shown() const { return m_shown; }
    bool is_shown_in_hierarchy() const;
    // Showing an element that thereby becomes shown in the hierarchy runs the
    // creation and became-visible steps of its components at once.
    void set_shown(bool shown);
    void show() { set_shown(true); }
    void hide() { set_shown(false); }

    // --- Layout ---
    // The rectangle's size relative to its anchors; 0 means "follow the parent".
    void set_size(float width, float height);
    float width() const { return m_width; }
    float height() const { return m_height; }
    bool has_size() const { return m_has_size; }
    const std::string& style() const { return m_style; }
    void set_style(std::string style);
    // Accessible name for controls that show only a picture.
    void set_title(std::string title);
    const std::string& title() const { return m_title; }
    // A longer explanation of a control that is named by its own text.
    void set_description(std::string description);
    const std::string& description() const { return m_description; }

    // What the element is to assistive technology, beyond its widgets: a
    // heading, a dialog (modal for the keyboard, or a sheet beside the screen),
    // or a status line whose changes are read out politely.
    // A region is a part that scrolls on its own, which the keyboard can scroll.
    enum class Role { None, Heading1, Heading2, Dialog, Sheet, Status, Region };
    void set_role(Role role);
    Role role() const { return m_role; }

    // --- Input ---
    // While a modal element is shown in the hierarchy, input to anything outside
    // it is ignored (the last built of several shown ones wins, as it is drawn on top).
    void set_modal(bool modal);
    bool is_modal() const { return m_modal; }
    // Whether this element is ancestor or itself of other.
    bool contains(const Element& other) const;

    // --- Components ---
    template <class T, class... Args> T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    // The first component of type T on this element itself.
    template <class T> T* get() const
    {
        for (auto& c : m_components)
            if (T* t = as<T>(*c))
                return t;
        return nullptr;
    }

    // Components of type T on this element and its descendants, depth first in
    // hierarchy order; with Hidden::Excluded only those shown in the hierarchy.
    template <class T> std::vector<T*> find_all(Hidden hidden) const
    {
        std::vector<T*> out;
        collect<T>(out, hidden, false);
        return out;
    }

    // The first such component, or nullptr.
    template <class T> T* find_first(Hidden hidden) const
    {
        std::vector<T*> out;
        collect<T>(out, hidden, true);
        return out.empty() ? nullptr : out.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    void mark_dirty();

private:
    // find_descendant by walking the subtree, depth first.
    Element* walk_for(std::string_view name) const;

    friend class Scene;
    Element(Scene& scene, Element* parent, int id, std::string name, std::string style);

    void attach(std::unique_ptr<Component> component);
    // Sets one of the element's own properties and marks it for redrawing when it changed.
    template <class T> void set_property(T& field, T value);
    [[noreturn]] void wiring_fault(std::string_view name, const char* what) const;

    // c as a T, or nullptr; T names itself (KC_COMPONENT), so that a class that
    // does not is never taken for the one it derives from.
    template <class T> static T* as(Component& c)
    {
        static_assert(std::is_same_v<typename T::kc_self, T>, "the class names itself with KC_COMPONENT");
        // Every component is one: the scene's walks of a frame ask for them all.
        if constexpr (std::is_same_v<T, Component>)
            return &c;
        else
            return static_cast<T*>(c.as_kind(&kComponentKey<T>));
    }

    template <class T> bool collect(std::vector<T*>& out, Hidden hidden, bool first_only) const
    {
        if (hidden == Hidden::Excluded && !is_shown_in_hierarchy())
            return false;
        return collect_below<T>(out, hidden, first_only);
    }

    // The walk below an element already known to be shown (or where hidden ones
    // count): a child needs only its own flag, not its ancestors' again. The
    // scene walks its shown components a few times a frame.
    template <class T> bool collect_below(std::vector<T*>& out, Hidden hidden, bool first_only) const
    {
        for (auto& c : m_components) {
            if (T* t = as<T>(*c)) {
                out.push_back(t);
                if (first_only)
                    return true;
            }
        }
        for (auto& child : m_children) {
            if (hidden == Hidden::Excluded && !child->m_shown)
                continue;
            if (child->collect_below<T>(out, hidden, first_only) && first_only)
                return true;
        }
        return false;
    }

    Scene* m_scene;
    Element* m_parent;
    int m_id;
    std::string m_name;
    std::string m_style;
    std::string m_title;
    std::string m_description;
    bool m_shown { true };
    bool m_modal { false };
    Role m_role { Role::None };
    bool m_has_size { false };
    float m_width { 0 };
    float m_height { 0 };
    bool m_dirty { false };
    bool m_reported { false };
    // Not reported yet because its parent is hidden or unreported (Scene::take_render_batch).
    bool m_deferred { false };
    bool m_titled { false }; // a title or description was ever reported
    bool m_order_changed { false }; // the children's order is to be reported
    std::vector<std::unique_ptr<Element>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace plat
