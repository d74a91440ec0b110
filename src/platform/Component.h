#pragma once

#include <string>
#include <utility>

namespace plat {

class Element;
class PropWriter;
class Scene;

// The key of a class for Element::get and find_*: one address per class. The
// module is built without run-time type information, so the element tree asks
// each component for itself as a T instead of casting.
template <class T> inline constexpr char kComponentKey = 0;

// Names a component class that the element tree may be asked for, with the
// class it derives from; in the class's public part. KC_COMPONENT_AS also
// names an interface besides it that the class implements.
#define KC_COMPONENT(Self, Base)                                                                             \
    using kc_self = Self;                                                                                    \
    void* as_kind(const void* key) override                                                                  \
    {                                                                                                        \
        return key == &::plat::kComponentKey<Self> ? static_cast<void*>(this) : Base::as_kind(key);          \
    }
#define KC_COMPONENT_AS(Self, Base, Interface)                                                               \
    using kc_self = Self;                                                                                    \
    void* as_kind(const void* key) override                                                                  \
    {                                                                                                        \
        if (key == &::plat::kComponentKey<Interface>)                                                        \
            return static_cast<void*>(static_cast<Interface*>(this));                                        \
        return key == &::plat::kComponentKey<Self> ? static_cast<void*>(this) : Base::as_kind(key);          \
    }

// Everything that sits on an element: controllers, content definitions and the
// toolkit's widgets. The scene drives the lifecycle hooks below; components
// never call them on each other.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // This component as the class or interface whose key is key (it is of that
    // class, or derives from it), or nullptr.
    using kc_self = Component;
    virtual void* as_kind(const void* key) { return key == &kComponentKey<Component> ? this : nullptr; }

    Element& element() const;
    Scene& scene() const;

    // Whether the element and all its ancestors are shown.
    bool is_shown_in_hierarchy() const;
    // Whether the before-first-frame step has run.
    bool has_started() const { return m_started; }

    // Widgets name themselves to the renderer ("button", "label", ...); other
    // components return nothing and are invisible to the host.
    virtual const char* widget_kind() const { return nullptr; }

    // Widgets write their renderer properties here; called for each changed element.
    virtual void write_props(PropWriter&) const { }

    // Names an invariant of this component that does not hold now, or nothing.
    // The tests and the host's self-check read it; nothing acts on it.
    virtual std::string broken_invariant() const { return {}; }

protected:
    // Asks the host to redraw this component's element after the current event.
    void mark_dirty() const;
    // A widget's property: set and redrawn when it changes, left alone when not.
    template <class T, class V> void set_property(T& field, V&& value)
    {
        if (field == value)
            return;
        field = std::forward<V>(value);
        mark_dirty();
    }

private:
    friend class Element;
    friend class Scene;

    // Runs the first time the element is shown in the hierarchy: at scene start for
    // shown elements, otherwise at the moment something shows it.
    virtual void on_create() { }

    // Runs each time the element becomes shown in the hierarchy, the first time
    // right after on_create.
    virtual void on_visible() { }

    // Runs once, at the start of the first frame in which the element is shown.
    virtual void on_first_frame() { }

    // Runs every frame while the element is shown in the hierarchy.
    virtual void on_frame() { }

    Element* m_element { nullptr };
    bool m_created { false };
    bool m_started { false };
};

} // namespace plat
