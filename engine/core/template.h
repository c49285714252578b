#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tumble {

class GameObject;
class World;

/// A recipe for a hierarchy ("prefab"): World::instantiate makes a fresh root object named
/// after the template and lets the recipe fill it with children and components. A template
/// never changes; each instantiation builds anew.
class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;
    Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}
    const std::string& name() const { return name_; }
    void build(GameObject& root) const { recipe_(root); }

private:
    std::string name_;
    Recipe recipe_;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr makeTemplate(std::string name, Template::Recipe recipe) {
    return std::make_shared<const Template>(std::move(name), std::move(recipe));
}

/// A scene: a named builder of top-level objects, loaded by World::loadScene.
struct Scene {
    std::string name;
    std::function<void(World&)> build;
};

}  // namespace tumble
