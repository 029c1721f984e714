// Base of every long-lived manager: one live instance per manager type, reached through Instance(),
// found in the loaded scenes or created on first use (from the "<Type>_Prefab" template when there is
// one), kept across scene loads when created here, and never created once the application quits.
#pragma once
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace shamble {

// The name a manager type goes by in log lines, object names and template names: its full C++ name
// without the game's own "shamble::" namespace ("SaveManager").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public engine::Component {
 public:
  // The single instance of T, found or created on demand; null (after a warning) once quitting.
  static T* Instance();
  static bool Initialized() { return _Initialized; }
  // True from the quit step on (and while the engine quits).
  static bool Quitting() { return _Quitting || engine::Engine::isQuitting(); }
  static const std::string& ManagerTypeName() {
    static const std::string name = SingletonTypeName(typeid(T));
    return name;
  }

 protected:
  // Creation step: the first instance registers itself and runs Init once; a later one destroys its
  // whole object without running Init. Derived managers that add their own run this one first.
  void Awake() override;
  // Destruction step: the next Instance() read searches or creates (and initializes) again.
  void OnDestroy() override;
  // Quit step: from now on Instance() creates nothing.
  void OnApplicationQuit() override;
  // The one-time initialization hook; every override calls this one first.
  virtual void Init() {
    if (!_Quitting) _Initialized = true;
  }

 private:
  static void EnsureResetHook();
  // The registered instance counts while it exists and is not dying (the engine's rule for a dying
  // object, as for every lookup): one whose object was given to Destroy this frame counts as absent.
  static bool Present() { return _Instance && _Instance->isPresent(); }
  // Registers the instance; when it takes the place of one that is going, the new one runs Init again.
  static void Register(T* instance) {
    if (_Instance && _Instance.get() != instance) _Initialized = false;
    _Instance = instance;
    _InstanceAddress = instance;
  }

  // Never cleared: an instance whose object was destroyed (or is dying) counts as absent.
  static inline engine::Ref<T> _Instance;
  // Identity of the registered instance, still comparable while it is being destroyed.
  static inline const Singleton* _InstanceAddress = nullptr;
  static inline bool _Quitting = false;
  static inline bool _Initialized = false;
  // Re-entrant: the creation step and Init of a new instance run under it and may read Instance().
  static inline std::recursive_mutex _lock;
};

template <class T>
void Singleton<T>::EnsureResetHook() {
  // A fresh engine (tests) starts with no instance and no quit.
  static const bool hooked = [] {
    engine::Engine::resetting().Add([] {
      _Instance.reset();
      _InstanceAddress = nullptr;
      _Quitting = false;
      _Initialized = false;
    });
    return true;
  }();
  (void)hooked;
}

template <class T>
T* Singleton<T>::Instance() {
  EnsureResetHook();
  const std::string& name = ManagerTypeName();
  if (Quitting()) {
    engine::Log::Warning("[Singleton] Instance '" + name +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(_lock);
  if (Present()) return _Instance.get();
  if (_Instance) _Initialized = false;  // the registered one is dying: its successor initializes again

  std::vector<T*> found = engine::FindObjectsOfType<T>();
  if (found.empty())
    _Instance = nullptr;
  else
    Register(found.front());
  if (found.size() > 1) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it.");
    return _Instance.get();
  }
  if (found.size() == 1) {
    engine::Log::Info("[Singleton] Using instance already created: " + found.front()->gameObject()->name());
    return _Instance.get();
  }

  engine::GameObject* singleton = nullptr;
  if (engine::Templates::Exists(name + "_Prefab")) {
    // The copy's creation step registers its T component; a template without one leaves none.
    singleton = engine::Templates::Instantiate(name + "_Prefab");
  } else {
    singleton = engine::GameObject::Create("New Game Object");
    T* created = singleton->AddComponent<T>();
    if (_Instance.get() != created) Register(created);
  }
  if (singleton) {
    singleton->setName("(singleton) " + name);
    engine::DontDestroyOnLoad(singleton);
    engine::Log::Info("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                      singleton->ToString() + "' was created and is kept across scene loads.");
  }
  return _Instance.get();
}

template <class T>
void Singleton<T>::Awake() {
  EnsureResetHook();
  if (!Present()) {
    Register(static_cast<T*>(this));
  } else if (_Instance.get() != static_cast<T*>(this)) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (!_Initialized) static_cast<Singleton*>(_Instance.get())->Init();
}

template <class T>
void Singleton<T>::OnDestroy() {
  if (this == _InstanceAddress) _Initialized = false;
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
  _Quitting = true;
  _Initialized = false;
}

}  // namespace shamble
