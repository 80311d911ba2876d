#pragma once
// A component that writes every contact hook it receives as "<kind> <other object>".
#include <string>
#include <vector>

#include "engine/physics/ContactVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace testing_support {

class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    void OnOverlapBegin(engine::ContactVolume& other) override {
        events.push_back("enter " + other.Object().Name());
    }
    void OnOverlapEnd(engine::ContactVolume& other) override {
        events.push_back("exit " + other.Object().Name());
    }
    void OnCollisionBegin(engine::ContactVolume& other) override {
        events.push_back("hit " + other.Object().Name());
    }
};

}  // namespace testing_support
