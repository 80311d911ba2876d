#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;
struct rcConfig;
struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace engine {

class Log;
class NavAgent;
class NavSurface;

// Build settings of the navigation mesh, scene units.
struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // The largest agent that the mesh serves: the mesh keeps `agentRadius` away from edges and obstacles.
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    int maxAgents = 1024;
    // The crowd steps at this fixed rate whatever the frame rate, steps per second; the agents' objects are
    // shown between its last two steps.
    float crowdStepRate = 10.0f;
};

// The navigation of one scene: the mesh built from its NavSurfaces and a crowd of its NavAgents. The
// engine makes one per scene load, calls Build once the scene's creation hooks have run, and Update once
// per frame (after physics, before the per-frame hooks, so components read this frame's agents).
class NavigationWorld {
public:
    explicit NavigationWorld(Log& log, NavMeshSettings settings = {});
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;
    ~NavigationWorld();

    // Builds the mesh from the registered surfaces and puts the registered agents on it. A scene without
    // walkable surfaces has no mesh: its agents stay off the mesh and never move. Logs an error when the
    // surfaces give no mesh.
    void Build();
    bool Built() const { return built; }
    bool HasMesh() const { return mesh != nullptr; }
    // Seconds the last Build took.
    double BuildSeconds() const { return buildSeconds; }
    int PolygonCount() const;

    // Moves every agent over `dt` seconds: the crowd takes the fixed steps that fall in it, and each object
    // is put between the crowd's last two places, one step behind, facing where it walks. Nothing moves
    // at dt 0.
    void Update(float dt);

    // The mesh point nearest `point` within `reach` horizontally and vertically, if there is one.
    bool NearestPoint(const Vec3& point, float reach, Vec3& out) const;

    // --- Called by the components.
    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool SetDestination(NavAgent& agent, const Vec3& target);
    float RemainingDistance(const NavAgent& agent) const;
    Vec3 Velocity(const NavAgent& agent) const;

private:
    // Build's last stages: Detour's mesh from Recast's polygons, then the query and the crowd on it. Each
    // gives the stage that failed, or null.
    const char* CreateMesh(const rcConfig& cfg, const rcPolyMesh& polys, const rcPolyMeshDetail& detail);
    const char* CreateCrowd();
    void Join(NavAgent& agent);
    void StepCrowd(float dt);
    void AvoidWhenCrowded(int index);
    bool OnCollisionCourse(const dtCrowdAgent& a) const;
    // Path length along the agent's corners as the crowd's last update (or SetDestination) found them.
    float PathLeft(const NavAgent& agent) const;
    static float CornerDistance(const dtCrowdAgent& a);
    void FindCorners(dtCrowdAgent& a) const;
    Log& log;
    NavMeshSettings settings;
    std::vector<Ref<NavSurface>> surfaces;
    std::vector<Ref<NavAgent>> agents;
    // Frees Detour's objects with Detour's own functions.
    struct DetourFree {
        void operator()(dtNavMesh* object) const;
        void operator()(dtNavMeshQuery* object) const;
        void operator()(dtCrowd* object) const;
    };
    // Declared in the order they are made: the crowd goes first, the mesh last.
    std::unique_ptr<dtNavMesh, DetourFree> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query;
    std::unique_ptr<dtCrowd, DetourFree> crowd;
    float pending = 0.0f;
    float shownFraction = 1.0f;
    bool built = false;
    double buildSeconds = 0.0;
};

}  // namespace engine
