#pragma once

namespace engine {

// The process-wide time scale: frame time = real step x scale. Never negative; 0 stops timed work.
class TimeScale {
public:
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value < 0.0f ? 0.0f : value; }

private:
    float scale = 1.0f;
};

}  // namespace engine
