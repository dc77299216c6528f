#pragma once
// The everyday engine vocabulary in the global namespace, so game code reads
// `GameObject`, `Vector3`, `Debug::Log` as the game names them. Engine folders
// add their own names here as they land.

#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Logging, files, content and preferences.
using engine::Debug;
using engine::Device;
using engine::Files;
using engine::LogEntry;
using engine::LogType;
using engine::Paths;
using engine::Preferences;
using engine::Resources;

// Objects and lifecycle.
using engine::Behaviour;
using engine::Component;
using engine::Destroy;
using engine::DestroyImmediate;
using engine::DontDestroyOnLoad;
using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::GameObject;
using engine::Instantiate;
using engine::MissingReference;
using engine::Object;
using engine::Ref;
using engine::SendMessageOptions;
using engine::Space;
using engine::Template;
using engine::TemplateValues;
using engine::Transform;

// Callbacks, scenes, time and routines.
using engine::AsyncOperation;
using engine::Delegate;
using engine::Event;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::SceneManager;
using engine::Time;
namespace Wait = engine::Wait;

// Math.
using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Plane;
using engine::Quaternion;
using engine::Random;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Animation.
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationLibrary;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::AnimatorUpdateMode;

// Input.
using engine::Cursor;
using engine::CursorLockMode;
using engine::Input;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;

// Audio.
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioRolloffMode;
using engine::AudioSource;
