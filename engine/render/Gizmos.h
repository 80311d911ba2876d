#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

// Debug drawing: lines and wire spheres that components give each frame, for the window to draw over the
// scene. Off unless the program asks for it (`--gizmos`); while off, components add nothing. The engine
// empties the list at the start of every frame.
class Gizmos {
public:
    struct Line {
        Vec3 from, to;
        Color color;
    };
    struct Sphere {
        Vec3 center;
        float radius;
        Color color;
    };

    bool enabled = false;

    void AddLine(const Vec3& from, const Vec3& to, const Color& color) { lines.push_back({from, to, color}); }
    void AddWireSphere(const Vec3& center, float radius, const Color& color) {
        spheres.push_back({center, radius, color});
    }
    const std::vector<Line>& Lines() const { return lines; }
    const std::vector<Sphere>& Spheres() const { return spheres; }
    void Clear() {
        lines.clear();
        spheres.clear();
    }

private:
    std::vector<Line> lines;
    std::vector<Sphere> spheres;
};

}  // namespace engine
