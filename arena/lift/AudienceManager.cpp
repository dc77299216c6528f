/*
 * Builds the crowd as rows of seat matrices, moves the robots with the transformers of the current
 * reaction and draws the rows instanced. InitializeAudienceDataForLevel fills the rows and starts
 * the idle reaction. PlayAudienceReaction swaps the transformers and handles the cheering sound,
 * while Update draws, follows an intro with its pending reaction and adjusts the volume. Rows keep
 * their matrices between frames and recompute the robots whose transformer reports a changed
 * revision. Flyers claim single robots, which are then drawn at the flyer until released.
 */
#include "arena/lift/AudienceManager.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaLiftManager.h"
#include "arena/lift/AudienceRandom.h"
#include "arena/lift/AudienceSpawnEnemyAnimator.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ArenaObjects.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// ---- one row -----------------------------------------------------------------------------------------

void AudienceBotMatrixList::SetMatrixTransformer(AudienceMatrixTransformer* transformer) {
  _matrixTransformers.clear();
  _matrixTransformers.emplace_back(transformer);
  _hasTransformers = true;
  // A new transformer may report the same revision as the old one, so the kept revisions have to
  // go or the robots would stay in their old pose.
  forgetKeptMatrices();
}

void AudienceBotMatrixList::SetMatrixTransformers(
    const std::vector<engine::Ref<AudienceMatrixTransformer>>& transformers) {
  _matrixTransformers = transformers;
  _hasTransformers = true;
  forgetKeptMatrices();
}

const std::vector<Matrix4x4>& AudienceBotMatrixList::GetCurrentMatricies() {
  // ClearMatrixTransformers lowers the flag but leaves the list filled, so the flag has to be
  // checked as well.
  const bool transformed = _hasTransformers && !_matrixTransformers.empty();
  // A robot away on a flight is drawn at its flyer even while the crowd sits still.
  if (StartMatricies.empty() || (!transformed && _twitchSpawnTransformers.empty())) return StartMatricies;
  // Runs the first time a row needs moved matrices. The size is the sole test, so the seats must
  // not be edited in place afterwards.
  if (_transformedMatricies.size() != StartMatricies.size()) {
    forgetKeptMatrices();
    _transformedMatricies = StartMatricies;
    _startPositions.clear();
    _startRotations.clear();
    for (const Matrix4x4& seat : StartMatricies) {
      _startPositions.push_back(seat.GetPosition());
      _startRotations.push_back(seat.rotation());
    }
  }
  const std::size_t robots = StartMatricies.size();
  // Only flyers are active here. Everyone else goes back to the seat, and the revisions are
  // dropped because these matrices no longer come from a transformer.
  if (!transformed) {
    std::copy(StartMatricies.begin(), StartMatricies.end(), _transformedMatricies.begin());
    forgetKeptMatrices();
  }
  const std::size_t count = transformed ? _matrixTransformers.size() : 0;
  // This value never passes the kept test below, so filling with it makes each transformer place
  // its robots at least once.
  if (_keptRevisions.size() != count) _keptRevisions.assign(count, AudienceMatrixTransformer::kChangesEveryFrame);
  for (std::size_t k = 0; k < count; ++k) {
    AudienceMatrixTransformer* transformer = _matrixTransformers[k].get();
    if (transformer == nullptr) continue;
    // A transformer whose offsets have not changed since its robots were
    // placed leaves them where they are.
    const std::uint64_t revision = transformer->OffsetsRevision();
    if (revision != AudienceMatrixTransformer::kChangesEveryFrame && revision == _keptRevisions[k]) continue;
    _keptRevisions[k] = revision;
    const bool shared = transformer->IsOffsetSameForEveryRobot;
    Quaternion sharedRotation = Quaternion::identity();
    Vector3 sharedPosition = Vector3::zero();
    if (shared) {
      // Robot 0 stands in for all of them, which saves two calls per robot.
      sharedRotation = transformer->GetRotationOffset(0, StartMatricies[0]);
      sharedPosition = transformer->GetPositionOffset(0, StartMatricies[0]);
    }
    // Robots are dealt to the transformers in turn: with 3 transformers and 8 robots, k = 1 places
    // robots 1, 4 and 7.
    for (std::size_t i = k; i < robots; i += count) {
      // A claimed robot gets its matrix from its flyer below. Releasing the seat drops the kept
      // revisions, so the robot is then placed at its seat again.
      if (!_twitchSpawnTransformers.empty() && _twitchSpawnTransformers.count(static_cast<int>(i)) != 0) continue;
      const Matrix4x4& seat = StartMatricies[i];
      const int index = static_cast<int>(i);
      const Quaternion rotation = shared ? sharedRotation : transformer->GetRotationOffset(index, seat);
      const Vector3 position = shared ? sharedPosition : transformer->GetPositionOffset(index, seat);
      // Offsets are applied to the seat's own pose, not to the last matrix, so they do not add up
      // from frame to frame.
      _transformedMatricies[i] = Matrix4x4::TRS(_startPositions[i] + position, _startRotations[i] * rotation, Scale);
    }
  }
  // Done on each call and after the transformers, because flyers move even when no revision
  // changes. A flyer that is gone leaves its robot's matrix as it stands.
  for (const auto& [index, flyer] : _twitchSpawnTransformers) {
    const engine::Transform* at = flyer.get();
    if (at == nullptr || index < 0 || static_cast<std::size_t>(index) >= robots) continue;
    _transformedMatricies[static_cast<std::size_t>(index)] = Matrix4x4::TRS(at->position(), at->rotation(), Scale);
  }
  return _transformedMatricies;
}

int AudienceBotMatrixList::ClaimRandomIndexForTwitchSpawn(engine::Transform* flyer) {
  if (!HasTwitchSpawnsAvailable()) return -1;
  // The k-th free robot, k uniform over the free ones.
  int remaining = AudienceRandom::Range(0, static_cast<int>(StartMatricies.size() - _twitchSpawnTransformers.size()));
  for (int index = 0; index < static_cast<int>(StartMatricies.size()); ++index) {
    if (_twitchSpawnTransformers.count(index) != 0) continue;
    // Counts down over free robots only. With robots 0 and 2 of 5 claimed and a start value of 1,
    // robot 1 lowers it to 0 and robot 3 is taken.
    if (remaining-- == 0) {
      _twitchSpawnTransformers[index] = flyer;
      return index;
    }
  }
  return -1;
}

// ---- reaction configuration ------------------------------------------------------------------------

const AudienceMatrixTransformerList* AudienceReactionConfiguration::GetRandomReactionTransformList() {
  if (Variants.empty()) return nullptr;
  const int count = static_cast<int>(Variants.size());
  // Drawn again until it differs from the last pick. The test on count keeps a single variant from
  // looping forever, and the initial -1 matches no index.
  int picked = AudienceRandom::Range(0, count);
  while (count > 1 && picked == _lastReactionPicked) picked = AudienceRandom::Range(0, count);
  _lastReactionPicked = picked;
  return &Variants[static_cast<std::size_t>(picked)];
}

// ---- the manager -----------------------------------------------------------------------------------

namespace {

// Start and OnDestroy both walk this list, so an event added here is registered and removed alike.
constexpr const char* kStopEvents[] = {GlobalEvents::ExitingToMainMenu, GlobalEvents::GameRestarted};

}  // namespace

void AudienceManager::Awake() {
  Singleton::Awake();
  _activeMatrixTransformers.clear();
}

void AudienceManager::Start() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag stays false in this case, so OnDestroy does not try to remove listeners that were
  // never added.
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::ArenaLiftStartedDown,
                           engine::Delegate<void()>::Bind(this, &AudienceManager::fadeOutCheering));
  for (const char* name : kStopEvents)
    events->AddEventListener(name, engine::Delegate<void()>::Bind(this, &AudienceManager::stopCheering));
  _hasAddedEventListeners = true;
}

void AudienceManager::OnDestroy() {
  destroyActiveTransformers();
  // The seasonal models were instantiated by this manager and are its own to destroy;
  // AudienceTemplates are left alone.
  for (const engine::Ref<engine::Transform>& model : _seasonalTemplates)
    if (engine::Transform* at = model.get()) engine::Destroy(at->gameObject());
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::ArenaLiftStartedDown,
                                engine::Delegate<void()>::Bind(this, &AudienceManager::fadeOutCheering));
    for (const char* name : kStopEvents)
      events->RemoveEventListener(name, engine::Delegate<void()>::Bind(this, &AudienceManager::stopCheering));
  }
  _hasAddedEventListeners = false;
}

const std::vector<engine::Ref<engine::Transform>>& AudienceManager::GetAudienceSourceTemplates() {
  SeasonalDecorationsManager* seasons = SeasonalDecorationsManager::Instance();
  const std::vector<engine::Template>* seasonal =
      seasons != nullptr ? seasons->GetAudienceTemplateOverrides() : nullptr;
  if (seasonal == nullptr) return AudienceTemplates;
  // The address of the list identifies the seasonal set, so the models are made again only when a
  // different list is handed out.
  if (_seasonalSource != seasonal) {
    for (const engine::Ref<engine::Transform>& model : _seasonalTemplates)
      if (engine::Transform* at = model.get()) engine::Destroy(at->gameObject());
    _seasonalTemplates.clear();
    for (const engine::Template& model : *seasonal) {
      engine::GameObject* made = engine::Instantiate(model);
      if (made == nullptr) continue;
      // The models serve as sources of mesh, material and pose and are not meant to appear
      // themselves.
      made->SetActive(false);
      _seasonalTemplates.emplace_back(made->transform());
    }
    _seasonalSource = seasonal;
  }
  return _seasonalTemplates;
}

void AudienceManager::InitializeAudienceDataForLevel(const LevelEditorArenaSettings* settings) {
  _matrixLists.clear();
  // Raised together with the clearing, so a flyer still under way gets null from
  // GetMatrixListOfCrowd instead of a row of the new crowd.
  ++_crowdGeneration;
  _hasBuiltAudience = true;
  // A copy, because each picked model is erased below so that no entry is used for two rows.
  std::vector<engine::Ref<engine::Transform>> models = GetAudienceSourceTemplates();

  std::vector<Vector3> seats;
  if (const AudienceRoot2019* root = AudienceRoot.get()) {
    auto hidden = [settings](const AudiencePlacementLine& line) {
      return settings != nullptr &&
             ((line.IsLower && settings->HideLowerAudience) || (line.IsMiddle && settings->HideMiddleAudience) ||
              (line.IsTop && settings->HideUpperAudience));
    };
    for (const auto* lines : {&root->NormalPlacementLines, &root->VipPlacementLines})
      for (const engine::Ref<AudiencePlacementLine>& line : *lines)
        if (line && !hidden(*line)) line->AppendSeats(SpaceBetweenRobots, seats);
    // When hiding leaves no seat at all, Twitch mode fills the VIP lines regardless of the hide
    // settings, so there are still spectators to pick from.
    if (seats.empty() && GameModeManager::IsTwitchMode())
      for (const engine::Ref<AudiencePlacementLine>& line : root->VipPlacementLines)
        if (line) line->AppendSeats(SpaceBetweenRobots, seats);
  }

  const int variants = std::max(0, AudienceVariantsToSpawn);
  // Rounds down: 10 seats over 4 variants give 2 a row and leave 2 seats empty. This also
  // guarantees that the draws below never run out of seats.
  const std::size_t perRow = variants > 0 ? seats.size() / static_cast<std::size_t>(variants) : 0;
  for (int v = 0; v < variants; ++v) {
    if (models.empty()) return;  // more rows asked for than models: no reaction
    const std::size_t pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(models.size())));
    const engine::Transform* model = models[pick].get();
    models.erase(models.begin() + static_cast<std::ptrdiff_t>(pick));
    // A missing model still uses up its variant, so its share of the seats stays empty.
    if (model == nullptr) continue;
    AudienceBotMatrixList row;
    if (const auto* filter = model->gameObject()->GetComponent<engine::MeshFilter>())
      row.MeshToDraw = filter->sharedMeshPtr();
    if (const auto* renderer = model->gameObject()->GetComponent<engine::Renderer>();
        renderer != nullptr && !renderer->sharedMaterials().empty())
      row.MaterialToDraw = renderer->sharedMaterials()[0];
    row.Scale = model->localScale();
    const Quaternion rotation = model->rotation();
    const Vector3 angles = rotation.eulerAngles();
    const Quaternion mirrored = Quaternion::Euler(angles.x, -angles.y, angles.z);
    row.StartMatricies.reserve(perRow);
    for (std::size_t i = 0; i < perRow; ++i) {
      // Seats are drawn at random and removed, which mixes the models across the stands and gives
      // no entry to two robots.
      const std::size_t seatIndex = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(seats.size())));
      const Vector3 seat = seats[seatIndex];
      seats.erase(seats.begin() + static_cast<std::ptrdiff_t>(seatIndex));
      // The far stand is mirrored.
      row.StartMatricies.push_back(Matrix4x4::TRS(seat, seat.z < 0.0f ? mirrored : rotation, row.Scale));
    }
    _matrixLists.push_back(std::move(row));
  }
  // New rows start without transformers; this call hands them out.
  PlayAudienceReaction(AudienceReactionType::Idle);
}

AudienceReactionConfiguration* AudienceManager::findReaction(AudienceReactionType type) {
  // The first match wins, so a second configuration of the same type has no effect.
  for (AudienceReactionConfiguration& configuration : Reactions)
    if (configuration.ReactionType == type) return &configuration;
  return nullptr;
}

void AudienceManager::destroyActiveTransformers() {
  // The rows refer to these same transformers, so PlayAudienceReaction gives them new ones or
  // clears theirs right after this.
  for (const engine::Ref<AudienceMatrixTransformer>& transformer : _activeMatrixTransformers)
    if (AudienceMatrixTransformer* made = transformer.get()) engine::Destroy(made->gameObject());
  _activeMatrixTransformers.clear();
}

AudienceMatrixTransformer* AudienceManager::makeTransformer(const engine::Template& transformerTemplate) {
  engine::GameObject* made = engine::Instantiate(transformerTemplate, transform());
  // Null when the object or its component is missing. Rows accept a null entry and skip it when
  // placing robots.
  return made != nullptr ? made->GetComponent<AudienceMatrixTransformer>() : nullptr;
}

void AudienceManager::PlayAudienceReaction(AudienceReactionType reaction) {
  AudienceReactionType type = reaction;
  AudienceReactionConfiguration* configuration = findReaction(type);
  // Intros first; a chain that comes back to a type it passed stops there.
  std::vector<AudienceReactionType> passed{type};
  // Say a reaction has an intro of 2 seconds: the reaction becomes pending, due in 2 seconds, and
  // the intro plays now. When Update asks for the reaction later, it equals the pending type, so
  // the loop is skipped and the reaction itself plays.
  while (configuration != nullptr && configuration->IntroToPlay != AudienceReactionType::None &&
         type != _reactionToTransitionTo) {
    const AudienceReactionType intro = configuration->IntroToPlay;
    if (std::find(passed.begin(), passed.end(), intro) != passed.end()) break;
    _reactionToTransitionTo = type;
    _timeToTransitionToReaction = engine::Time::time() + configuration->IntroDuration;
    type = intro;
    passed.push_back(type);
    configuration = findReaction(type);
  }
  // A reaction without a configuration changes nothing.
  if (configuration == nullptr) return;
  _currentReaction = type;
  engine::Debug::Log("AudienceManager: reaction {}", static_cast<int>(type));

  destroyActiveTransformers();

  if (type == AudienceReactionType::Idle) {
    stopCheering();
  } else if (type != AudienceReactionType::None && _reactionToTransitionTo != AudienceReactionType::None &&
             type != _reactionToTransitionTo) {
    // Reached when a type other than the pending one plays, as an intro does. The cheering thus
    // starts with the intro and is not restarted when the pending reaction follows. With the lift
    // bound for the upgrade room, no new sound starts.
    const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
    if (lifts == nullptr || lifts->GetLiftTarget() != ArenaLiftPosition::UpgradeRoom) {
      // Stopped before the reference is replaced, since afterwards nothing here could reach the
      // old sound.
      if (WorldAudioSource* cheering = _audienceCheeringAudioSource.get()) cheering->StopPlaying();
      _audienceCheeringAudioSource = nullptr;
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio != nullptr && library != nullptr)
        _audienceCheeringAudioSource = audio->PlayClipGlobal(library->AudienceCheering, 2.0f, true, 1.0f);
    }
  }

  const AudienceMatrixTransformerList* variant = configuration->GetRandomReactionTransformList();
  if (variant == nullptr || variant->MatrixTransformerTemplates.empty()) {
    // Without transformers the robots are drawn at their seats again.
    for (AudienceBotMatrixList& row : _matrixLists) row.ClearMatrixTransformers();
    return;
  }
  const std::vector<engine::Template>& templates = variant->MatrixTransformerTemplates;
  if (variant->OneTransformerPerAudienceVariant) {
    for (std::size_t i = 0; i < _matrixLists.size(); ++i) {
      // Templates repeat when there are more rows than templates: 5 rows and 2 templates use 0, 1,
      // 0, 1, 0.
      AudienceMatrixTransformer* made = makeTransformer(templates[i % templates.size()]);
      _activeMatrixTransformers.emplace_back(made);
      _matrixLists[i].SetMatrixTransformer(made);
    }
  } else {
    for (const engine::Template& transformerTemplate : templates)
      _activeMatrixTransformers.emplace_back(makeTransformer(transformerTemplate));
    // All rows share one set here, and each deals its own robots over it by index.
    for (AudienceBotMatrixList& row : _matrixLists) row.SetMatrixTransformers(_activeMatrixTransformers);
  }
}

void AudienceManager::stopCheering() {
  if (WorldAudioSource* cheering = _audienceCheeringAudioSource.get()) cheering->StopPlaying();
  _audienceCheeringAudioSource = nullptr;
}

void AudienceManager::fadeOutCheering() {
  if (WorldAudioSource* cheering = _audienceCheeringAudioSource.get()) cheering->FadeOut(2.0f);
  // Let go while the sound is still fading, so stopCheering no longer cuts it off and the next
  // cheer gets a source of its own.
  _audienceCheeringAudioSource = nullptr;
}

void AudienceManager::DrawAudience() {
  if (_tempHideAudience) return;
  if (!engine::Graphics::supportsInstancing()) {
    // Stays set once found: Update then returns early, which also ends pending reactions and
    // volume changes.
    _gpuInstancingNotSupported = true;
    return;
  }
  for (AudienceBotMatrixList& row : _matrixLists) {
    const std::vector<Matrix4x4>& matrices = row.GetCurrentMatricies();
    if (row.MeshToDraw == nullptr || row.MaterialToDraw == nullptr || matrices.empty()) continue;
    const std::span<const Matrix4x4> all(matrices);
    // A long row goes out in batches: 2500 robots make calls of 1023, 1023 and 454.
    for (std::size_t first = 0; first < all.size(); first += kDefaultInstancesPerCall)
      engine::Graphics::DrawMeshInstanced(*row.MeshToDraw, 0, *row.MaterialToDraw,
                                          all.subspan(first, std::min(kDefaultInstancesPerCall, all.size() - first)),
                                          engine::ShadowCastingMode::Off);
  }
}

void AudienceManager::refreshCheeringVolume() {
  WorldAudioSource* cheering = _audienceCheeringAudioSource.get();
  // A fading source is left alone, because setting its volume would work against the fade.
  if (cheering == nullptr || cheering->IsFadingOut()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  // The distance from the middle counts the same towards either stand.
  const float z = std::fabs(player->transform()->position().z);
  // With the default values, a z of 25 gives 0.4 + 0.02 * 25 * 0.6 = 0.7, and from 50 on the
  // volume stays at the maximum of 1.
  cheering->SetVolume(std::min(AudienceMaxVolume, AudienceMinVolume + AudienceVolumeGainPerPlayerZ * z *
                                                                          (AudienceMaxVolume - AudienceMinVolume)));
}

void AudienceManager::Update() {
  // These cases hold back more than the drawing: a pending reaction waits as well and plays on the
  // first update after its time that gets past here.
  if (_gpuInstancingNotSupported || !_hasBuiltAudience || GameModeManager::IsInLevelEditor() ||
      GameModeManager::IsCurrentLevelHidingTheArena())
    return;
  // A match server draws no frames: nobody there sees the crowd.
  if (!GameVersionManager::IsMultiplayerServerBuild()) DrawAudience();
  // DrawAudience may have set this a moment ago.
  if (_gpuInstancingNotSupported) return;
  if (_reactionToTransitionTo != AudienceReactionType::None && engine::Time::time() >= _timeToTransitionToReaction) {
    const AudienceReactionType pending = _reactionToTransitionTo;
    // The pending type must still be set during this call, because PlayAudienceReaction compares
    // with it to skip the intro. Clearing it first would start the intro over again each time.
    PlayAudienceReaction(pending);
    _reactionToTransitionTo = AudienceReactionType::None;
  }
  refreshCheeringVolume();
}

// ---- spectators that leave their seats -------------------------------------------------------------

bool AudienceManager::MakeRandomAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request,
                                                         const Vector3& spawnLocation) {
  int freeRows = 0;
  for (const AudienceBotMatrixList& row : _matrixLists)
    if (row.HasTwitchSpawnsAvailable()) ++freeRows;
  if (freeRows == 0) return false;
  // Rows with a free robot are equally likely, however many free robots each has.
  int pick = AudienceRandom::Range(0, freeRows);
  std::size_t rowIndex = 0;
  for (; rowIndex < _matrixLists.size(); ++rowIndex)
    if (_matrixLists[rowIndex].HasTwitchSpawnsAvailable() && pick-- == 0) break;
  engine::Transform* made = AudienceSpawnEnemyAnimatorPool.InstantiateNewObject();
  AudienceSpawnEnemyAnimator* flyer =
      made != nullptr ? made->gameObject()->GetComponent<AudienceSpawnEnemyAnimator>() : nullptr;
  // Settled before a robot is claimed, so a failure leaves no seat taken and the made object goes
  // back to the pool.
  if (flyer == nullptr) {
    engine::Debug::LogError("AudienceManager: the flyer template has no AudienceSpawnEnemyAnimator");
    if (made != nullptr) AudienceSpawnEnemyAnimatorPool.DestroyObject(made->gameObject());
    return false;
  }
  // The seat's robot is drawn at the flyer's model holder, which its clips move.
  engine::Transform* holder = flyer->Container ? flyer->Container.get() : flyer->transform();
  const int robotIndex = _matrixLists[rowIndex].ClaimRandomIndexForTwitchSpawn(holder);
  // The row is passed as an index, since a rebuild clears the rows and would leave a pointer
  // dangling.
  flyer->StartFlyingToEnemySpawnPoint(static_cast<int>(rowIndex), robotIndex, spawnLocation, request);
  return true;
}

void AudienceManager::ReturnSpawnEnemyAnimatorToPool(AudienceSpawnEnemyAnimator* flyer) {
  if (flyer != nullptr) AudienceSpawnEnemyAnimatorPool.DestroyObject(flyer->gameObject());
}

AudienceBotMatrixList* AudienceManager::GetMatrixListOfCrowd(int rowIndex, int crowdGeneration) {
  if (crowdGeneration != _crowdGeneration || rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= _matrixLists.size())
    return nullptr;
  // The pointer holds until the next rebuild, so look the row up again rather than keep it.
  return &_matrixLists[static_cast<std::size_t>(rowIndex)];
}

Matrix4x4 AudienceManager::GetRandomAudienceMatrix() const {
  int rows = 0;
  for (const AudienceBotMatrixList& row : _matrixLists)
    if (!row.StartMatricies.empty()) ++rows;
  if (rows == 0) return Matrix4x4::zero();
  int pick = AudienceRandom::Range(0, rows);
  for (const AudienceBotMatrixList& row : _matrixLists) {
    // Empty rows are passed over without lowering pick. For rows of 0, 5 and 5 seats and a pick of
    // 1, the second row lowers it to 0 and the third is used.
    if (row.StartMatricies.empty() || pick-- != 0) continue;
    // This is the seat, not the current pose, so the seat of a robot that is away with a flyer can
    // come up too.
    return row.StartMatricies[static_cast<std::size_t>(
        AudienceRandom::Range(0, static_cast<int>(row.StartMatricies.size())))];
  }
  return Matrix4x4::zero();
}
