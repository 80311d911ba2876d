#include "engine/nav/NavigationWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kMaxPath = 512;
constexpr float kMaxAgentRadius = 2.0f;
// How far from a point the mesh is searched for it: horizontally, vertically.
constexpr float kReach[3] = {2.0f, 4.0f, 2.0f};
constexpr unsigned short kWalkFlag = 1;
constexpr float kArrival = 0.05f;
constexpr int kMaxStepsPerFrame = 4;

template <class T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* object) const { Free(object); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, FreeWith<T, Free>>;

void FreeTileData(unsigned char* data) { dtFree(data); }

// The floors' top faces as triangles with their areas, and the bounds of every active surface.
struct SurfaceGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    Vec3 low{1e30f}, high{-1e30f};
    bool anyWalkable = false;
};

// Recast's stages in order, each kept until the mesh is made from the last two.
struct RecastStages {
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    Owned<rcPolyMesh, rcFreePolyMesh> polys{rcAllocPolyMesh()};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

// Convex hull of points in the xz plane (monotone chain), counter-clockwise.
std::vector<Vec2> HullXZ(const Vec3 (&corners)[8]) {
    std::vector<Vec2> p;
    for (const Vec3& c : corners)
        p.emplace_back(c.x, c.z);
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

SurfaceGeometry GatherSurfaces(const std::vector<Ref<NavSurface>>& surfaces,
                               const NavMeshSettings& settings) {
    SurfaceGeometry g;
    const float minUp = std::cos(glm::radians(settings.agentMaxSlope));
    for (const Ref<NavSurface>& ref : surfaces) {
        NavSurface* surface = ref.TryGet();
        if (!surface || !surface->Object().ActiveInHierarchy()) continue;
        Vec3 c[8];
        surface->Corners(c);
        for (const Vec3& v : c) {
            g.low = glm::min(g.low, v);
            g.high = glm::max(g.high, v);
        }
        if (!surface->walkable) continue;
        // The top face (local +y): corners 2, 3, 6, 7.
        const int base = static_cast<int>(g.verts.size() / 3);
        for (int i : {2, 3, 7, 6})
            g.verts.insert(g.verts.end(), {c[i].x, c[i].y, c[i].z});
        const Vec3 normal = glm::normalize(glm::cross(c[3] - c[2], c[6] - c[2]));
        const unsigned char area = std::abs(normal.y) >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
        g.anyWalkable = g.anyWalkable || area == RC_WALKABLE_AREA;
        g.tris.insert(g.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        g.areas.insert(g.areas.end(), {area, area});
    }
    return g;
}

rcConfig RecastConfig(const NavMeshSettings& settings, const SurfaceGeometry& geometry) {
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const Vec3 low = geometry.low - Vec3(1.0f);
    const Vec3 high = geometry.high + Vec3(1.0f, settings.agentHeight, 1.0f);
    rcVcopy(cfg.bmin, &low.x);
    rcVcopy(cfg.bmax, &high.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Obstacles take their footprint out before the erosion, so agents keep their radius from them.
void CutObstacles(const std::vector<Ref<NavSurface>>& surfaces, const NavMeshSettings& settings,
                  rcContext& ctx, rcCompactHeightfield& compact) {
    for (const Ref<NavSurface>& ref : surfaces) {
        NavSurface* surface = ref.TryGet();
        if (!surface || surface->walkable || !surface->Object().ActiveInHierarchy()) continue;
        Vec3 c[8];
        surface->Corners(c);
        float bottom = c[0].y, top = c[0].y;
        for (const Vec3& v : c) {
            bottom = std::min(bottom, v.y);
            top = std::max(top, v.y);
        }
        std::vector<float> footprint;
        for (const Vec2& p : HullXZ(c))
            footprint.insert(footprint.end(), {p.x, bottom, p.y});
        rcMarkConvexPolyArea(&ctx, footprint.data(), static_cast<int>(footprint.size() / 3),
                             bottom - settings.agentMaxClimb, top, RC_NULL_AREA, compact);
    }
}

// Recast's stages from the floors' triangles to polygons with their detail; the stage that failed, or null.
const char* BuildPolygons(const std::vector<Ref<NavSurface>>& surfaces, const NavMeshSettings& settings,
                          const SurfaceGeometry& geometry, const rcConfig& cfg, RecastStages& rc) {
    rcContext ctx(false);
    if (!rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "heightfield";
    if (!rcRasterizeTriangles(&ctx, geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3),
                              geometry.tris.data(), geometry.areas.data(),
                              static_cast<int>(geometry.areas.size()), *rc.solid, cfg.walkableClimb))
        return "rasterization";
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact))
        return "compact heightfield";
    CutObstacles(surfaces, settings, ctx, *rc.compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact)) return "erosion";
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return "distance field";
    if (!rcBuildRegions(&ctx, *rc.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return "regions";
    if (!rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours))
        return "contours";
    if (!rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys)) return "polygons";
    if (!rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *rc.detail))
        return "detail mesh";
    if (rc.polys->npolys == 0) return "polygons (nothing walkable)";
    for (int i = 0; i < rc.polys->npolys; ++i)
        rc.polys->flags[i] = kWalkFlag;
    return nullptr;
}

float Distance(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

}  // namespace

NavigationWorld::NavigationWorld(Log& log, NavMeshSettings settings) : log(log), settings(settings) {}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::DetourFree::operator()(dtNavMesh* object) const { dtFreeNavMesh(object); }
void NavigationWorld::DetourFree::operator()(dtNavMeshQuery* object) const { dtFreeNavMeshQuery(object); }
void NavigationWorld::DetourFree::operator()(dtCrowd* object) const { dtFreeCrowd(object); }

void NavigationWorld::AddSurface(NavSurface& surface) { surfaces.emplace_back(surface); }

void NavigationWorld::RemoveSurface(NavSurface& surface) {
    std::erase_if(surfaces, [&](const Ref<NavSurface>& s) { return s.Raw() == &surface; });
}

void NavigationWorld::AddAgent(NavAgent& agent) {
    agents.emplace_back(agent);
    if (built) Join(agent);
}

void NavigationWorld::RemoveAgent(NavAgent& agent) {
    if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    std::erase_if(agents, [&](const Ref<NavAgent>& a) { return a.Raw() == &agent; });
}

int NavigationWorld::PolygonCount() const {
    if (!mesh) return 0;
    const dtNavMesh& m = *mesh;
    const dtMeshTile* tile = m.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

void NavigationWorld::Build() {
    const auto started = std::chrono::steady_clock::now();
    built = true;
    const SurfaceGeometry geometry = GatherSurfaces(surfaces, settings);
    if (!geometry.anyWalkable) return;
    const rcConfig config = RecastConfig(settings, geometry);
    RecastStages rc;
    const char* failed = BuildPolygons(surfaces, settings, geometry, config, rc);
    if (!failed) failed = CreateMesh(config, *rc.polys, *rc.detail);
    if (!failed) failed = CreateCrowd();
    if (failed) {
        log.Error(std::string("navigation mesh: ") + failed + " failed");
        return;
    }
    for (const Ref<NavAgent>& ref : agents) {
        if (NavAgent* agent = ref.TryGet()) Join(*agent);
    }
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

const char* NavigationWorld::CreateMesh(const rcConfig& cfg, const rcPolyMesh& polys,
                                        const rcPolyMeshDetail& detail) {
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &raw, &dataSize)) return "mesh data";
    Owned<unsigned char, FreeTileData> data(raw);
    std::unique_ptr<dtNavMesh, DetourFree> made(dtAllocNavMesh());
    if (!made || dtStatusFailed(made->init(data.get(), dataSize, DT_TILE_FREE_DATA))) return "mesh";
    data.release();  // the mesh frees its tile's data now
    mesh = std::move(made);
    return nullptr;
}

const char* NavigationWorld::CreateCrowd() {
    query.reset(dtAllocNavMeshQuery());
    crowd.reset(dtAllocCrowd());
    // The crowd's neighbour grid has cells of three times this radius: about one query range.
    if (!query || !crowd || dtStatusFailed(query->init(mesh.get(), 4096)) ||
        !crowd->init(settings.maxAgents, settings.agentRadius * 2.0f, mesh.get())) {
        crowd.reset();  // a crowd that failed its set-up is never stepped
        return "crowd";
    }
    // One pass of 11 velocity samples (Detour's default refines 5 times over 15): enough for walkers
    // who only need to pass one another, at a seventh of the cost.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    return nullptr;
}

void NavigationWorld::Join(NavAgent& agent) {
    if (!crowd || agent.crowdIndex >= 0) return;
    const Vec3 at = agent.Object().Position();
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&at.x, kReach, crowd->getFilter(0), &ref, nearest);
    if (!ref) {
        log.Error(agent.Object().Name() + "/NavAgent: not on the navigation mesh");
        return;
    }
    dtCrowdAgentParams p{};
    p.radius = std::min(agent.radius, kMaxAgentRadius);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    // Others are looked at within 6 radii (2.1 m for a passenger): 0.75 s ahead for two walkers meeting;
    // the crowd steers around the 6 nearest of them.
    p.collisionQueryRange = p.radius * 6.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = agent.avoidance ? 2.0f : 0.0f;
    // The path is planned whole, so its corners are already the shortest way along it: no ray each step
    // to shorten it further.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;  // the parameters set at the build
    agent.crowdIndex = crowd->addAgent(nearest, &p);
    if (agent.crowdIndex < 0)
        log.Error(agent.Object().Name() + "/NavAgent: the crowd is full");
    else {
        agent.stepFrom = agent.stepTo = Vec3(nearest[0], nearest[1], nearest[2]);
        agent.turnFrom = agent.turnTo = agent.Object().Rotation();
        agent.Object().SetPosition(agent.stepTo);
    }
}

bool NavigationWorld::SetDestination(NavAgent& agent, const Vec3& target) {
    if (!crowd || agent.crowdIndex < 0) return false;
    dtCrowdAgent* a = crowd->getEditableAgent(agent.crowdIndex);
    const dtQueryFilter* filter = crowd->getFilter(0);
    dtPolyRef targetRef = 0;
    float end[3];
    query->findNearestPoly(&target.x, kReach, filter, &targetRef, end);
    const dtPolyRef startRef = a->corridor.getFirstPoly();
    if (!targetRef || !startRef) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    if (dtStatusFailed(query->findPath(startRef, targetRef, a->npos, end, filter, path, &count, kMaxPath)) ||
        count == 0)
        return false;
    // A partial path ends at the reachable point nearest the target.
    if (path[count - 1] != targetRef) query->closestPointOnPoly(path[count - 1], end, end, nullptr);
    // The crowd would plan over its next updates: hand it the path planned now instead.
    crowd->requestMoveTarget(agent.crowdIndex, path[count - 1], end);
    a->corridor.setCorridor(end, path, count);
    a->targetState = DT_CROWDAGENT_TARGET_VALID;
    a->targetReplanTime = 0.0f;
    agent.hasDestination = true;
    agent.stopped = false;
    agent.destination = Vec3(end[0], end[1], end[2]);
    // The crowd finds the corners again in its next update; until then they answer for the new path.
    FindCorners(*a);
    agent.pathLeft = PathLeft(agent);
    return true;
}

float NavigationWorld::RemainingDistance(const NavAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0 || !agent.hasDestination) return 0.0f;
    // The object is shown short of the crowd's place by the rest of the crowd's last step.
    return agent.pathLeft + (1.0f - shownFraction) * agent.stepLength;
}

float NavigationWorld::PathLeft(const NavAgent& agent) const {
    const dtCrowdAgent* a = crowd->getAgent(agent.crowdIndex);
    // A stopped agent's corridor ends where it stands; its corners are those of the path it gave up.
    if (agent.stopped || a->targetState != DT_CROWDAGENT_TARGET_VALID)
        return Distance(a->npos, a->corridor.getTarget());
    return CornerDistance(*a);
}

float NavigationWorld::CornerDistance(const dtCrowdAgent& a) {
    const int n = a.ncorners;
    if (n == 0) return Distance(a.npos, a.corridor.getTarget());
    const float* corners = a.cornerVerts;
    float total = Distance(a.npos, corners);
    for (int i = 1; i < n; ++i)
        total += Distance(corners + 3 * (i - 1), corners + 3 * i);
    // Past the corners the crowd keeps, the rest counts as a straight line.
    if (!(a.cornerFlags[n - 1] & DT_STRAIGHTPATH_END))
        total += Distance(corners + 3 * (n - 1), a.corridor.getTarget());
    return total;
}

void NavigationWorld::AvoidWhenCrowded(int index) {
    // Velocity sampling costs the most of a step and only pays where another walks into the agent's way:
    // otherwise it walks straight to its corners (they keep off the walls) at its own speed.
    const dtCrowdAgent* a = crowd->getAgent(index);
    const bool crowded = OnCollisionCourse(*a);
    if (crowded == ((a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0)) return;
    dtCrowdAgentParams p = a->params;
    p.updateFlags ^= DT_CROWD_OBSTACLE_AVOIDANCE;
    crowd->updateAgentParameters(index, &p);
}

bool NavigationWorld::OnCollisionCourse(const dtCrowdAgent& a) const {
    // Over the avoidance's horizon, walking as it wishes (its desired velocity) against each neighbour's
    // walk, does it come within both radii and one of its own of that neighbour? Neighbours walking
    // alongside or away need no sampling: the crowd's separation keeps them apart.
    const float horizon = crowd->getObstacleAvoidanceParams(0)->horizTime;
    for (int k = 0; k < a.nneis; ++k) {
        const dtCrowdAgent& b = *crowd->getAgent(a.neis[k].idx);
        const Vec2 apart(b.npos[0] - a.npos[0], b.npos[2] - a.npos[2]);
        const Vec2 closing(b.vel[0] - a.dvel[0], b.vel[2] - a.dvel[2]);
        const float speed2 = glm::dot(closing, closing);
        const float t = speed2 > 0.0f ? std::clamp(-glm::dot(apart, closing) / speed2, 0.0f, horizon) : 0.0f;
        const Vec2 nearest = apart + closing * t;
        const float reach = 2.0f * a.params.radius + b.params.radius;
        if (glm::dot(nearest, nearest) < reach * reach) return true;
    }
    return false;
}

void NavigationWorld::FindCorners(dtCrowdAgent& a) const {
    a.ncorners =
        a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                               query.get(), crowd->getFilter(a.params.queryFilterType));
}

Vec3 NavigationWorld::Velocity(const NavAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0) return Vec3(0.0f);
    const dtCrowdAgent* a = crowd->getAgent(agent.crowdIndex);
    return Vec3(a->vel[0], a->vel[1], a->vel[2]);
}

bool NavigationWorld::NearestPoint(const Vec3& point, float reach, Vec3& out) const {
    if (!query) return false;
    const float extents[3] = {reach, reach, reach};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    Vec3 found;
    query->findNearestPoly(&point.x, extents, &filter, &ref, &found.x);
    // The search box picks polygons by their bounds: the point found may still lie outside it.
    if (!ref || glm::any(glm::greaterThan(glm::abs(found - point), Vec3(reach)))) return false;
    out = found;
    return true;
}

void NavigationWorld::Update(float dt) {
    if (!crowd || dt <= 0.0f) return;
    const float step = 1.0f / settings.crowdStepRate;
    pending += dt;
    for (int steps = 0; pending >= step; ++steps) {
        // A long frame catches up a few steps at most; the rest of it is dropped.
        if (steps == kMaxStepsPerFrame) {
            pending = 0.0f;
            break;
        }
        StepCrowd(step);
        pending -= step;
    }
    // Objects are shown between the crowd's last two steps, one step behind it.
    const float t = shownFraction = std::clamp(pending / step, 0.0f, 1.0f);
    for (const Ref<NavAgent>& ref : agents) {
        NavAgent* agent = ref.TryGet();
        if (!agent || agent->crowdIndex < 0 || agent->resting) continue;
        SceneObject& object = agent->Object();
        object.SetPosition(glm::mix(agent->stepFrom, agent->stepTo, t));
        object.SetRotation(glm::slerp(agent->turnFrom, agent->turnTo, t));
    }
}

void NavigationWorld::StepCrowd(float dt) {
    for (const Ref<NavAgent>& ref : agents) {
        NavAgent* agent = ref.TryGet();
        if (!agent || agent->crowdIndex < 0 || !agent->hasDestination || agent->stopped) continue;
        // Detour's agents slow down toward their goal without end: within a few centimetres they have
        // arrived.
        if (agent->pathLeft <= std::max(agent->stoppingDistance, kArrival)) {
            const float zero[3] = {0.0f, 0.0f, 0.0f};
            crowd->requestMoveVelocity(agent->crowdIndex, zero);
            agent->stopped = true;
            agent->pathLeft = PathLeft(*agent);
        }
    }
    for (const Ref<NavAgent>& ref : agents) {
        NavAgent* agent = ref.TryGet();
        if (agent && agent->avoidance && agent->crowdIndex >= 0) AvoidWhenCrowded(agent->crowdIndex);
    }
    crowd->update(dt, nullptr);
    for (const Ref<NavAgent>& ref : agents) {
        NavAgent* agent = ref.TryGet();
        if (!agent || agent->crowdIndex < 0) continue;
        const dtCrowdAgent* a = crowd->getAgent(agent->crowdIndex);
        const Vec3 at(a->npos[0], a->npos[1], a->npos[2]);
        const Vec3 heading(a->vel[0], 0.0f, a->vel[2]);
        agent->stepFrom = agent->stepTo;
        agent->turnFrom = agent->turnTo;
        agent->stepTo = at;
        agent->stepLength = glm::distance(agent->stepFrom, agent->stepTo);
        if (agent->hasDestination) agent->pathLeft = PathLeft(*agent);
        if (glm::dot(heading, heading) > 0.01f) agent->turnTo = LookRotation(heading);
        // Standing still, it is posed once and not again until the crowd moves it.
        agent->resting = agent->stepFrom == agent->stepTo && agent->turnFrom == agent->turnTo;
        if (agent->resting) {
            agent->Object().SetPosition(at);
            agent->Object().SetRotation(agent->turnTo);
        }
    }
}

}  // namespace engine
