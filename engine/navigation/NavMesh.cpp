/*
 * Builds a tiled walkable mesh from triangles with Recast and answers path queries on it with
 * Detour. BeginScan lays out an empty grid and queues its tiles, UpdateRegion queues the tiles
 * that an area touches, and each PollScan call builds one queued tile, so the work can be spread
 * over time. The geometry source and the links are read while a tile is built, so changing them
 * affects only tiles built afterwards. PathRequestQueue holds one request per agent and runs a
 * limited number of them through FindPath on each Poll.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <utility>

#include "engine/Log.h"

namespace engine::navigation {

namespace {

// Set on walkable polygons and links when a tile is built and required by the query filter. Both
// sides must use the same bit, or no polygon would be found.
constexpr unsigned short kWalkableFlag = 1;
// A route across more polygons than this is cut short, misses the goal's polygon and so counts as
// no path in FindPath.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// How far from its end points, in world units, a link may attach to the mesh.
constexpr float kLinkRadius = 0.6f;

// Owners of Recast's intermediate results, freed with Recast's own calls.
struct HeightfieldOwner {
  // Ownership through the destructor matters because buildTile returns early at many steps, and
  // each return must free what was made so far.
  rcHeightfield* p = rcAllocHeightfield();
  ~HeightfieldOwner() { rcFreeHeightField(p); }
};
struct CompactOwner {
  rcCompactHeightfield* p = rcAllocCompactHeightfield();
  ~CompactOwner() { rcFreeCompactHeightfield(p); }
};
struct ContoursOwner {
  rcContourSet* p = rcAllocContourSet();
  ~ContoursOwner() { rcFreeContourSet(p); }
};
struct PolyMeshOwner {
  rcPolyMesh* p = rcAllocPolyMesh();
  ~PolyMeshOwner() { rcFreePolyMesh(p); }
};
struct DetailOwner {
  rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
  ~DetailOwner() { rcFreePolyMeshDetail(p); }
};

// The smallest power of two not below v: 5 gives 8, 8 gives 8, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds down, so it is exact for the powers of two that layOut passes in. 0 gives 0.
unsigned int Log2(unsigned int v) {
  unsigned int r = 0;
  while ((1u << (r + 1)) <= v) ++r;
  return r;
}

void ToFloats(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

void NavGeometry::AddBox(const Vector3& center, const Vector3& size,
                         const std::function<Vector3(const Vector3&)>& toWorld) {
  const Vector3 h = size * 0.5f;
  // Indices count from the vertices already present, so several boxes can be added to one
  // geometry.
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vector3 local(center.x + ((i & 1) != 0 ? h.x : -h.x), center.y + ((i & 2) != 0 ? h.y : -h.y),
                        center.z + ((i & 4) != 0 ? h.z : -h.z));
    // Transformed corner by corner, so a rotated box stays a rotated box. An empty toWorld leaves
    // the corners as they are.
    vertices.push_back(toWorld ? toWorld(local) : local);
  }
  // Corner i has +x for bit 1, +y for bit 2, +z for bit 4; each face is two
  // triangles wound so that their normal (e0 x e1) points out of the box.
  static const int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : kFaces) {
    // Splits the quad along its first diagonal, which keeps the winding: the top face gives 2, 6,
    // 7 and 2, 7, 3. Recast judges slope by the triangle's normal, so the winding decides whether
    // the top can be walked on.
    for (const int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + k);
  }
}

struct NavMesh::Impl {
  NavGeometrySource source;
  std::vector<NavLink> links;
  // Null until layOut succeeds and again after release; the other methods take null to mean that
  // there is no mesh.
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // The layout the mesh was made for.
  Vector3 origin;
  int tilesX = 0;
  int tilesZ = 0;
  float tileSize = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
  // Tiles waiting to be built, as (x, z) grid positions, taken from the front.
  std::deque<std::pair<int, int>> pending;
  bool scanning = false;
  // Working buffer, cleared and refilled for each tile.
  NavGeometry geometry;
  // false turns off Recast's logging and timers.
  rcContext context{false};

  Impl() {
    filter.setIncludeFlags(kWalkableFlag);
    filter.setExcludeFlags(0);
  }
  ~Impl() { release(); }

  void release() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which lets layOut
    // and the destructor release without checking.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
  }

  // Makes an empty tiled mesh for the settings and forced bounds.
  bool layOut(const NavMeshSettings& s, const Vector3& center, const Vector3& size) {
    release();
    // A tile is at least 8 cells wide, however small the setting is.
    tileSize = std::max(s.tileSize, s.cellSize * 8.0f);
    origin = center - size * 0.5f;
    minY = origin.y;
    maxY = origin.y + size.y;
    // Rounded up so that the grid covers the whole size: 100 units with tiles of 32 make 4
    // columns, the last reaching past the bounds. A zero size still gets one tile.
    tilesX = std::max(1, static_cast<int>(std::ceil(size.x / tileSize)));
    tilesZ = std::max(1, static_cast<int>(std::ceil(size.z / tileSize)));
    // A polygon reference packs tile and polygon numbers together, so 22 bits are shared between
    // them. A grid of 100 x 50 = 5000 tiles rounds up to 8192, which takes 13 bits and leaves 9,
    // or 512 polygons per tile.
    const unsigned int tileBits = std::min(Log2(NextPow2(static_cast<unsigned int>(tilesX * tilesZ))), 14u);
    const unsigned int polyBits = 22u - tileBits;
    dtNavMeshParams params{};
    ToFloats(origin, params.orig);
    params.tileWidth = tileSize;
    params.tileHeight = tileSize;
    params.maxTiles = static_cast<int>(1u << tileBits);
    params.maxPolys = static_cast<int>(1u << polyBits);
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (mesh == nullptr || query == nullptr || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(query->init(mesh, 2048))) {
      Debug::LogError("NavMesh: the tiled mesh could not be made ({} x {} tiles)", tilesX, tilesZ);
      release();
      return false;
    }
    return true;
  }

  void removeTile(int tx, int tz) {
    if (mesh == nullptr) return;
    if (const dtTileRef ref = mesh->getTileRefAt(tx, tz, 0); ref != 0) mesh->removeTile(ref, nullptr, nullptr);
  }

  // Voxelises the tile's geometry and puts its polygons into the mesh.
  void buildTile(const NavMeshSettings& s, int tx, int tz) {
    if (mesh == nullptr) return;
    // The old tile goes first, so that a tile whose geometry has vanished ends up empty. Each
    // early return below leaves the tile absent for the same reason.
    removeTile(tx, tz);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.walkableSlopeAngle;
    // World units become whole cells, rounded to the strict side: clearance and radius up, climb
    // down. With cells 0.25 high, a climb of 0.6 becomes 2 cells, or 0.5.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.walkableHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.walkableClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.walkableRadius / cfg.cs));
    // At most 12 world units per border edge, expressed in cells.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas are in cells: isolated regions below 64 are dropped, and those below 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = static_cast<int>(std::ceil(tileSize / cfg.cs));
    // The tile is voxelised with a margin, so that erosion and region borders at its edge take the
    // surrounding geometry into account. For a tile of 32 units, cells of 0.25 and a radius of
    // 0.5, the margin is 2 + 3 = 5 cells and the width 128 + 10 = 138.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = origin.x + static_cast<float>(tx) * tileSize - border;
    cfg.bmin[1] = minY;
    cfg.bmin[2] = origin.z + static_cast<float>(tz) * tileSize - border;
    cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * tileSize + border;
    cfg.bmax[1] = maxY;
    cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * tileSize + border;

    geometry.Clear();
    if (source) {
      const Vector3 lo(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
      const Vector3 hi(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
      // The source is asked for the area including the margin; geometry from the tile alone would
      // leave false edges at the seams.
      source(Bounds((lo + hi) * 0.5f, hi - lo), geometry);
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
    if (triangleCount == 0) return;
    std::vector<float> verts(geometry.vertices.size() * 3);
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) ToFloats(geometry.vertices[i], &verts[i * 3]);
    // Leaves out an incomplete last triangle: 10 indices give 3 triangles, so 9 are copied.
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.begin() + triangleCount * 3);
    // Recast uses the indices unchecked, so a wrong one would read outside verts.
    for (const int index : tris)
      if (index < 0 || index >= vertexCount) {
        Debug::LogError("NavMesh: the geometry of tile ({}, {}) names a vertex that is not there", tx, tz);
        return;
      }

    HeightfieldOwner solid;
    if (!rcCreateHeightfield(&context, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return;
    // 0 means not walkable; the next call marks the triangles that are flat enough.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, tris.data(), areas.data(), triangleCount, *solid.p,
                              cfg.walkableClimb))
      return;
    // The order matters: this filter can make low obstacles walkable again, so the ledge and
    // clearance filters have to run after it.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid.p);

    CompactOwner compact;
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *compact.p)) return;
    // Shrinks the walkable area by the agent's radius, so that a path can treat the agent as a
    // point. It must come before the regions are formed.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact.p)) return;
    // The region step reads these distances.
    if (!rcBuildDistanceField(&context, *compact.p)) return;
    if (!rcBuildRegions(&context, *compact.p, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return;
    ContoursOwner contours;
    if (!rcBuildContours(&context, *compact.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p)) return;
    if (contours.p->nconts == 0) return;
    PolyMeshOwner polys;
    if (!rcBuildPolyMesh(&context, *contours.p, cfg.maxVertsPerPoly, *polys.p)) return;
    DetailOwner detail;
    if (!rcBuildPolyMeshDetail(&context, *polys.p, *compact.p, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail.p))
      return;
    if (polys.p->npolys == 0) return;
    for (int i = 0; i < polys.p->npolys; ++i)
      polys.p->flags[i] = polys.p->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // The links that start inside this tile.
    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned char> linkDirs;
    std::vector<unsigned char> linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    const float x0 = origin.x + static_cast<float>(tx) * tileSize;
    const float z0 = origin.z + static_cast<float>(tz) * tileSize;
    for (const NavLink& link : links) {
      // The upper limits are excluded, so that a start on a shared edge belongs to one tile. With
      // the origin at 0 and tiles of 32, x = 32 falls in tile 1, not in tile 0.
      if (link.start.x < x0 || link.start.x >= x0 + tileSize || link.start.z < z0 || link.start.z >= z0 + tileSize)
        continue;
      float both[6];
      ToFloats(link.start, both);
      ToFloats(link.end, both + 3);
      linkVerts.insert(linkVerts.end(), both, both + 6);
      linkRadii.push_back(kLinkRadius);
      // 0 allows travel from start to end only.
      linkDirs.push_back(link.oneWay ? 0 : DT_OFFMESH_CON_BIDIR);
      linkAreas.push_back(RC_WALKABLE_AREA);
      linkFlags.push_back(kWalkableFlag);
      // FindPath reads this id back as userId and puts it into the path corner.
      linkIds.push_back(static_cast<unsigned int>(link.id));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.p->verts;
    params.vertCount = polys.p->nverts;
    params.polys = polys.p->polys;
    params.polyAreas = polys.p->areas;
    params.polyFlags = polys.p->flags;
    params.polyCount = polys.p->npolys;
    params.nvp = polys.p->nvp;
    params.detailMeshes = detail.p->meshes;
    params.detailVerts = detail.p->verts;
    params.detailVertsCount = detail.p->nverts;
    params.detailTris = detail.p->tris;
    params.detailTriCount = detail.p->ntris;
    params.offMeshConCount = static_cast<int>(linkIds.size());
    if (!linkIds.empty()) {
      params.offMeshConVerts = linkVerts.data();
      params.offMeshConRad = linkRadii.data();
      params.offMeshConDir = linkDirs.data();
      params.offMeshConAreas = linkAreas.data();
      params.offMeshConFlags = linkFlags.data();
      params.offMeshConUserID = linkIds.data();
    }
    // These three are in world units, unlike their counterparts in cfg, which count cells.
    params.walkableHeight = s.walkableHeight;
    params.walkableRadius = s.walkableRadius;
    params.walkableClimb = s.walkableClimb;
    params.tileX = tx;
    // Detour's second tile axis is named y but runs along z here.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the margin off these bounds, so they fit the grid cell, which
    // cfg.bmin and cfg.bmax do not.
    std::memcpy(params.bmin, polys.p->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys.p->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return;
    // With DT_TILE_FREE_DATA the mesh owns data once the tile is added and frees it on removal. If
    // adding fails, ownership stays here.
    if (dtStatusFailed(mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
  }

  void queue(int tx, int tz) {
    // A tile already waiting is not queued twice, as its one build will see the latest geometry.
    if (std::find(pending.begin(), pending.end(), std::make_pair(tx, tz)) == pending.end())
      pending.emplace_back(tx, tz);
  }
};

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NavMesh::~NavMesh() = default;

void NavMesh::SetGeometrySource(NavGeometrySource source) { _impl->source = std::move(source); }
// Links go into tiles as they are built, so existing tiles keep their old ones until a rebuild.
void NavMesh::SetLinks(std::vector<NavLink> links) { _impl->links = std::move(links); }

// Discards the existing mesh at once, so path queries fail or find gaps until the tiles are built
// again.
void NavMesh::BeginScan() {
  Impl& m = *_impl;
  m.pending.clear();
  m.scanning = m.layOut(settings, forcedBoundsCenter, forcedBoundsSize);
  // After a failed layout the queue is empty, so PollScan has nothing to do and ScanNow ends at
  // once.
  if (!m.scanning) return;
  for (int z = 0; z < m.tilesZ; ++z)
    for (int x = 0; x < m.tilesX; ++x) m.pending.emplace_back(x, z);
}

bool NavMesh::IsScanning() const { return _impl->scanning; }

// Builds at most one tile and returns whether more are waiting. The call that builds the last tile
// already returns false.
bool NavMesh::PollScan() {
  Impl& m = *_impl;
  if (m.pending.empty()) {
    m.scanning = false;
    return false;
  }
  const auto [x, z] = m.pending.front();
  // Taken off the queue before building, so a tile that yields no polygons is not tried again.
  m.pending.pop_front();
  m.buildTile(settings, x, z);
  m.scanning = !m.pending.empty();
  return m.scanning;
}

void NavMesh::ScanNow() {
  BeginScan();
  while (PollScan()) {
  }
}

// The old tiles stay usable until PollScan reaches them, so paths keep working elsewhere and, for
// the time being, here too.
void NavMesh::UpdateRegion(const Bounds& bounds) {
  Impl& m = *_impl;
  // Without a mesh there is no grid to update, so a full scan starts instead.
  if (m.mesh == nullptr) {
    BeginScan();
    return;
  }
  const Vector3 lo = bounds.min() - m.origin;
  const Vector3 hi = bounds.max() - m.origin;
  // floor matters for areas outside the grid: an upper edge at -0.5 tiles becomes -1 and the loop
  // stays empty, whereas a plain cast would give 0 and queue the first column.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x / m.tileSize)));
  const int z0 = std::max(0, static_cast<int>(std::floor(lo.z / m.tileSize)));
  const int x1 = std::min(m.tilesX - 1, static_cast<int>(std::floor(hi.x / m.tileSize)));
  const int z1 = std::min(m.tilesZ - 1, static_cast<int>(std::floor(hi.z / m.tileSize)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) m.queue(x, z);
  m.scanning = !m.pending.empty();
}

int NavMesh::GetTileCount() const {
  const dtNavMesh* mesh = _impl->mesh;
  if (mesh == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Unused slots have no header. Tiles without polygons were never added, so the count can be
    // below the size of the grid.
    if (tile != nullptr && tile->header != nullptr) ++count;
  }
  return count;
}

int NavMesh::GetPolygonCount() const {
  const dtNavMesh* mesh = _impl->mesh;
  if (mesh == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Includes the polygon that Detour makes for each link stored in the tile.
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

bool NavMesh::SamplePosition(const Vector3& position, const Vector3& searchExtents, Vector3& onMesh) const {
  const Impl& m = *_impl;
  if (m.query == nullptr) return false;
  float center[3];
  float extents[3];
  float nearest[3];
  ToFloats(position, center);
  ToFloats(searchExtents, extents);
  dtPolyRef ref = 0;
  // Finding nothing within the extents is no failure to Detour, so the reference has to be tested
  // as well. onMesh is left unchanged when the result is false.
  if (dtStatusFailed(m.query->findNearestPoly(center, extents, &m.filter, &ref, nearest)) || ref == 0) return false;
  onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool NavMesh::FindPath(const Vector3& start, const Vector3& end, std::vector<PathCorner>& path) const {
  path.clear();
  const Impl& m = *_impl;
  if (m.query == nullptr) return false;
  // Both ends may lie off the mesh by up to 2 units sideways and 4 units up or down, and are moved
  // to the nearest point on it.
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  float startPoint[3];
  float endPoint[3];
  float startOnMesh[3];
  float endOnMesh[3];
  ToFloats(start, startPoint);
  ToFloats(end, endPoint);
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  m.query->findNearestPoly(startPoint, extents, &m.filter, &startRef, startOnMesh);
  m.query->findNearestPoly(endPoint, extents, &m.filter, &endRef, endOnMesh);
  // The references start at 0 and stay so when nothing is near, which covers a failed search too.
  if (startRef == 0 || endRef == 0) return false;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(
          m.query->findPath(startRef, endRef, startOnMesh, endOnMesh, &m.filter, polys, &polyCount, kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  // A partial path (the goal's polygon not reached) is no path.
  if (polys[polyCount - 1] != endRef) return false;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  // Pulls the polygon corridor tight into corner points, start and end included. Within a single
  // polygon that gives two corners.
  if (dtStatusFailed(m.query->findStraightPath(startOnMesh, endOnMesh, polys, polyCount, corners, flags, refs,
                                               &cornerCount, kMaxCorners)))
    return false;
  path.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    PathCorner corner;
    corner.position = Vector3(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // The flag marks the corner where a link begins, and refs then names the link instead of an
    // ordinary polygon.
    if ((flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0) {
      if (const dtOffMeshConnection* link = m.mesh->getOffMeshConnectionByRef(refs[i]))
        corner.linkId = static_cast<int>(link->userId);
    }
    path.push_back(corner);
  }
  return !path.empty();
}

// ---- path requests ------------------------------------------------------------------

PathRequestQueue::Entry* PathRequestQueue::find(int agentId) {
  for (Entry& entry : _entries)
    if (entry.agentId == agentId) return &entry;
  return nullptr;
}

void PathRequestQueue::Request(int agentId, const Vector3& start, const Vector3& end, Callback callback) {
  // An agent has at most one entry. A new request drops the old one, answered or not, and goes to
  // the back of the queue.
  std::erase_if(_entries, [agentId](const Entry& e) { return e.agentId == agentId; });
  Entry entry;
  entry.agentId = agentId;
  entry.start = start;
  entry.end = end;
  entry.callback = std::move(callback);
  _entries.push_back(std::move(entry));
}

bool PathRequestQueue::IsPending(int agentId) const {
  // False both for an agent without a request and for one whose answer is ready; TryTakeResult
  // tells the two apart.
  for (const Entry& entry : _entries)
    if (entry.agentId == agentId) return !entry.done;
  return false;
}

bool PathRequestQueue::TryTakeResult(int agentId, std::vector<PathCorner>& path, bool& found) {
  Entry* entry = find(agentId);
  // path and found keep their values when there is no answer yet.
  if (entry == nullptr || !entry->done) return false;
  // The result is moved out before the entry is erased, as entry points into _entries. A second
  // call for the same agent therefore returns false.
  path = std::move(entry->path);
  found = entry->found;
  std::erase_if(_entries, [agentId](const Entry& e) { return e.agentId == agentId; });
  return true;
}

// Answers waiting requests from the oldest on, up to maxRequests. With five waiting and a limit of
// 2, two are answered and three stay for later calls. A search without a path uses up the limit
// too.
void PathRequestQueue::Poll(int maxRequests) {
  int answered = 0;
  for (std::size_t i = 0; i < _entries.size() && answered < maxRequests; ++i) {
    // Answered entries stay until they are taken or replaced, and do not count towards the limit.
    if (_entries[i].done) continue;
    Entry& entry = _entries[i];
    entry.found = _mesh.FindPath(entry.start, entry.end, entry.path);
    entry.done = true;
    ++answered;
    if (entry.callback) {
      // The callback may queue a new request for the agent: call a copy.
      const Callback callback = entry.callback;
      const std::vector<PathCorner> path = entry.path;
      const bool found = entry.found;
      // entry may no longer be valid after this call, since a new request changes _entries, so
      // nothing may use it from here on.
      callback(path, found);
    }
  }
}

}  // namespace engine::navigation
