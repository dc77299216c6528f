#pragma once
// A navigation mesh over level geometry. The mesh is tiled (about 24 m a
// tile) and built from the triangles a geometry source hands over for each
// tile, voxelised within the forced bounds for an agent of the walkable
// height. A scan builds one tile per poll on the calling thread, so no frame
// carries the whole mesh; UpdateRegion rebuilds only the tiles a box touches.
// Off-mesh links join two points (one way or both ways); a path's corners say
// which link starts at them. Paths are smoothed along the mesh (the funnel of
// the straight path).

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine::navigation {

struct NavMeshSettings {
  float tileSize = 24.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  // The agent: its height (the walkable height), radius and the step it climbs.
  float walkableHeight = 2.0f;
  float walkableRadius = 0.6f;
  float walkableClimb = 0.9f;
  float walkableSlopeAngle = 45.0f;
};

// Triangles in world space: three indices into the vertices per triangle.
struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Adds a box: the eight corners of the box transformed by `toWorld` (a
  // function of a local corner), twelve triangles facing outwards.
  void AddBox(const Vector3& center, const Vector3& size, const std::function<Vector3(const Vector3&)>& toWorld);
};

// Fills `out` with the geometry that may touch the box (more does no harm).
using NavGeometrySource = std::function<void(const Bounds& bounds, NavGeometry& out)>;

struct NavLink {
  Vector3 start;
  Vector3 end;
  bool oneWay = false;
  int id = 0;
};

struct PathCorner {
  Vector3 position;
  // The link that starts at this corner, or -1.
  int linkId = -1;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  NavMeshSettings settings;
  // What the mesh covers: a box by centre and size.
  Vector3 forcedBoundsCenter;
  Vector3 forcedBoundsSize{100.0f, 20.0f, 100.0f};

  void SetGeometrySource(NavGeometrySource source);
  void SetLinks(std::vector<NavLink> links);

  // Starts building every tile of the forced bounds anew (the old mesh stays
  // in use until each of its tiles is replaced).
  void BeginScan();
  bool IsScanning() const;
  // Builds the next tile; false once nothing is left to build.
  bool PollScan();
  // Builds everything at once.
  void ScanNow();
  // Queues the tiles that the box touches for rebuilding (and starts a scan
  // of them when none runs).
  void UpdateRegion(const Bounds& bounds);
  int GetTileCount() const;
  int GetPolygonCount() const;

  // A smoothed path between the nearest mesh points to start and end; false
  // (and an empty path) when either has no mesh nearby or none connects them.
  bool FindPath(const Vector3& start, const Vector3& end, std::vector<PathCorner>& path) const;
  // The nearest mesh point within `searchExtents` (half-sizes).
  bool SamplePosition(const Vector3& position, const Vector3& searchExtents, Vector3& onMesh) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Path requests queued per agent and answered at a later poll: a new request
// of an agent replaces its pending one; the answer comes through the callback
// and stays for polling until it is taken.
class PathRequestQueue {
 public:
  using Callback = std::function<void(const std::vector<PathCorner>& path, bool found)>;

  explicit PathRequestQueue(const NavMesh& mesh) : _mesh(mesh) {}

  void Request(int agentId, const Vector3& start, const Vector3& end, Callback callback = {});
  bool IsPending(int agentId) const;
  // True (once) when the agent's answer has come; the path and whether one was found.
  bool TryTakeResult(int agentId, std::vector<PathCorner>& path, bool& found);
  // Answers up to `maxRequests` queued requests in the order they came.
  void Poll(int maxRequests = 8);

 private:
  struct Entry {
    int agentId = 0;
    Vector3 start;
    Vector3 end;
    Callback callback;
    bool done = false;
    bool found = false;
    std::vector<PathCorner> path;
  };
  Entry* find(int agentId);
  const NavMesh& _mesh;
  std::vector<Entry> _entries;
};

}  // namespace engine::navigation
