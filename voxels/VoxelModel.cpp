/*
 * Turns voxel models into JSON text and back, and builds voxel objects from them. A model keeps
 * its frames compressed; FrameVoxels decodes one anew on each call. Load hands a resource's text
 * to FromJson, which checks the sizes before it returns a model. Both instantiating methods decode
 * all frames first and then share BuildVoxelObject, so bad data throws before the scene is
 * changed.
 */
#include "voxels/VoxelModel.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelSerializer.h"

namespace Cubrix {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// With sides up to 1024 a frame has at most 1024 * 1024 * 1024 = 2^30 voxels, so the flat indexes
// that the serializer computes in int cannot overflow for a model read by FromJson.
constexpr int kMaxSide = 1024;

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes missing at the end count as zero, and their output characters become '='. A single
    // last byte 0xFF gives n = 0xFF0000, whose 6-bit groups 63 and 48 are written as "/w==".
    const std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16 |
                            (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u) |
                            (i + 2 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 2]) : 0u);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::vector<std::uint8_t> FromBase64(const std::string& text, const std::string& source) {
  std::array<int, 256> value{};
  // -1 marks characters outside the alphabet, so spaces and line breaks in the text are rejected
  // too.
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) throw VoxelDataError(source + ": frame data is not base64");
    // `count` is the number of bits not yet written out: over four characters it goes 6, 4, 2, 0
    // while three bytes come out. Older bits shift off the top or are cut by the cast to one byte,
    // so `bits` needs no clearing.
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return out;
}

}  // namespace

VoxelModel VoxelModel::FromVoxels(std::string name, int xSize, int ySize, int zSize, const std::vector<Voxel>& voxels) {
  VoxelModel model;
  model.Name = std::move(name);
  model.XSize = xSize;
  model.YSize = ySize;
  model.ZSize = zSize;
  // Throws when `voxels` has fewer than xSize * ySize * zSize entries. Voxel size, pivot and chunk
  // size keep their defaults.
  model.Frames.push_back(VoxelSerializer::ToCompressedByteArray(voxels, xSize, ySize, zSize));
  return model;
}

std::string VoxelModel::ToJson() const {
  nlohmann::ordered_json j;
  j["Name"] = Name;
  j["XSize"] = XSize;
  j["YSize"] = YSize;
  j["ZSize"] = ZSize;
  j["VoxelSize"] = VoxelSize;
  j["Pivot"] = {Pivot.x, Pivot.y, Pivot.z};
  j["ChunkSize"] = ChunkSize;
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (const auto& frame : Frames) frames.push_back(ToBase64(frame));
  j["Frames"] = frames;
  return j.dump(1) + "\n";
}

VoxelModel VoxelModel::FromJson(const std::string& text, const std::string& source) {
  VoxelModel model;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    model.Name = j.at("Name").get<std::string>();
    model.XSize = j.at("XSize").get<int>();
    model.YSize = j.at("YSize").get<int>();
    model.ZSize = j.at("ZSize").get<int>();
    model.VoxelSize = j.at("VoxelSize").get<float>();
    const auto& pivot = j.at("Pivot");
    model.Pivot = engine::Vector3(pivot.at(0).get<float>(), pivot.at(1).get<float>(), pivot.at(2).get<float>());
    model.ChunkSize = j.value("ChunkSize", 16);
    // A VoxelDataError from here is not a JSON exception, so it passes the catch below unchanged,
    // with `source` already in it.
    for (const auto& frame : j.at("Frames")) model.Frames.push_back(FromBase64(frame.get<std::string>(), source));
  } catch (const nlohmann::json::exception& e) {
    throw VoxelDataError(source + ": not a voxel model: " + e.what());
  }
  const auto badSide = [](int s) { return s < 1 || s > kMaxSide; };
  if (badSide(model.XSize) || badSide(model.YSize) || badSide(model.ZSize)) {
    throw VoxelDataError(source + ": voxel model sizes out of range");
  }
  // The negated comparison rejects NaN as well as zero and negative sizes.
  if (!(model.VoxelSize > 0.0f) || model.ChunkSize < 1) throw VoxelDataError(source + ": bad voxel or chunk size");
  // BuildVoxelObject selects frame 0, so a model needs at least one.
  if (model.Frames.empty()) throw VoxelDataError(source + ": voxel model has no frame");
  return model;
}

VoxelModel VoxelModel::Load(const std::string& resourcePath) {
  const engine::TextAsset asset = engine::Resources::Load(resourcePath);
  return FromJson(asset.text(), asset.path);
}

std::vector<Voxel> VoxelModel::FrameVoxels(int frame) const {
  if (frame < 0 || frame >= static_cast<int>(Frames.size()))
    throw VoxelDataError(Name + ": no frame " + std::to_string(frame));
  try {
    return VoxelSerializer::FromCompressedByteArray(Frames[static_cast<std::size_t>(frame)], XSize, YSize, ZSize);
  } catch (const VoxelDataError& e) {
    throw VoxelDataError(Name + ": " + e.what());
  }
}

namespace {
// The look a voxel object starts with: lit and coloured by its own voxels.
// Without a material its chunks' renderers draw nothing.
const std::shared_ptr<engine::Material>& DefaultVoxelMaterial() {
  // Made on the first call and then handed to each volume built here, so a change to this material
  // is not local to one object.
  static const std::shared_ptr<engine::Material> material = [] {
    auto made = std::make_shared<engine::Material>("Lit");
    made->SetName("Voxels");
    made->SetColor("_Tint", engine::Color(1, 1, 1, 1));
    return made;
  }();
  return material;
}

// Puts the decoded frames on `object` as a voxel object: the volume, a hit box
// child and the chunk grid.
Volume* BuildVoxelObject(const VoxelModel& model, engine::GameObject* object, std::vector<std::vector<Voxel>> frames) {
  // ArmorManager.cpp finds this child by the name "Hitbox" to replace it; the two names must stay
  // equal.
  engine::GameObject::Create("Hitbox", object->transform())->AddComponent<engine::BoxCollider>();
  Volume* volume = object->AddComponent<Volume>();
  volume->Material = DefaultVoxelMaterial();
  volume->XSize = model.XSize;
  volume->YSize = model.YSize;
  volume->ZSize = model.ZSize;
  volume->XChunkSize = volume->YChunkSize = volume->ZChunkSize = model.ChunkSize;
  volume->VoxelSize = model.VoxelSize;
  volume->Pivot = model.Pivot;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    volume->AddFrame(volume->NumFrames());
    volume->Frames.back()->Voxels = std::move(frames[i]);
  }
  volume->SetFrame(0);
  volume->UpdatePivot();
  // Comes last, when sizes, voxels, current frame and pivot are all in place.
  volume->CreateChunks();
  return volume;
}
}  // namespace

Volume* VoxelModel::Instantiate(engine::Transform* parent) const {
  std::vector<std::vector<Voxel>> frames;
  for (int i = 0; i < static_cast<int>(Frames.size()); ++i) frames.push_back(FrameVoxels(i));  // fails before building
  return BuildVoxelObject(*this, engine::GameObject::Create(Name, parent), std::move(frames));
}

Volume* VoxelModel::InstantiateOn(engine::GameObject& object) const {
  std::vector<std::vector<Voxel>> frames;
  // Decoded before the build, so an unreadable frame throws while `object` is still untouched.
  for (int i = 0; i < static_cast<int>(Frames.size()); ++i) frames.push_back(FrameVoxels(i));
  return BuildVoxelObject(*this, &object, std::move(frames));
}

}  // namespace Cubrix
