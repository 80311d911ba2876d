#pragma once
#include <memory>

namespace engine {

// Liveness token shared with every reference to the owner. Ended when the owner is destroyed.
class Lifetime {
public:
    Lifetime() : token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<char> Token() const { return token; }
    bool Alive() const { return token != nullptr; }

protected:
    void EndLifetime() { token.reset(); }

private:
    std::shared_ptr<char> token;
};

}  // namespace engine
