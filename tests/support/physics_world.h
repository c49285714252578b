#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace tumble::test {

/// A headless world with the physics service, and builders for the usual bodies.
struct PhysicsTestWorld : TestWorld {
    PhysicsWorld& physics = world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));

    /// Runs frames until exactly `n` more fixed physics steps have been taken.
    void steps(int n) {
        const auto target = physics.stepCount() + n;
        while (physics.stepCount() < target) step();
    }

    GameObject& staticBox(const std::string& name, vec3 position, vec3 size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size);
        return o;
    }
    Rigidbody& box(const std::string& name, vec3 position, vec3 size = vec3(1), float mass = 1) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size);
        return o.addComponent<Rigidbody>(mass);
    }
    Rigidbody& sphere(const std::string& name, vec3 position, float radius, float mass = 1) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>(radius);
        return o.addComponent<Rigidbody>(mass);
    }
    /// A 20 x 1 x 20 static floor whose top is at y = 0.
    GameObject& floor() { return staticBox("floor", vec3(0, -0.5f, 0), vec3(20, 1, 20)); }
};

/// Records the physics callbacks its object receives.
struct ContactRecorder : Component {
    struct Entry {
        std::string kind;  // "begin", "end", "trigger"
        std::string other;  // the other object's name, or "<gone>"
        ContactInfo contact;
        TriggerInfo trigger;
    };
    std::vector<Entry> entries;

    void onContactBegin(const ContactInfo& c) override { entries.push_back({"begin", name(c.other()), c, {}}); }
    void onContactEnd(const ContactInfo& c) override { entries.push_back({"end", name(c.other()), c, {}}); }
    void onTriggerEnter(const TriggerInfo& t) override { entries.push_back({"trigger", name(t.other()), {}, t}); }

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.kind + ":" + e.other);
        return out;
    }

private:
    static std::string name(const GameObject* o) { return o ? o->name() : "<gone>"; }
};

}  // namespace tumble::test
