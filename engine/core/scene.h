// Scenes built by registered builders: additive loads (at once or over frames), unloads, the active
// scene, objects that survive scene loads, and searches across every loaded scene.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  // Root objects in creation order.
  std::vector<GameObject*> roots() const;

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend struct detail::Core;
  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of a load or unload spread over frames.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  Event<> completed;

 private:
  friend class SceneManager;
  friend class Engine;
  friend struct detail::Core;
  float progress_ = 0.0f;
  bool done_ = false;
  std::string sceneName_;
  bool unload_ = false;
  int framesLeft_ = 0;
  double readyAt_ = 0;  // real time before which the load does not finish
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Builds the scene now and adds it to the open scenes. Returns nullptr (with an error log) when the
  // name is not registered. The first scene loaded becomes the active scene.
  static Scene* LoadScene(const std::string& name);
  // Loads over a few frames; the scene is built on the last of them.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Destroys the scene's objects at the end of this frame; done on the next frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  // Makes asynchronous loads of the scene take at least this much real time (a slow device; tests).
  static void SetMinimumLoadTime(const std::string& name, double realSeconds);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static std::vector<Scene*> LoadedScenes();
  static int sceneCount();

  // Raised after a scene's creation and enable steps and before its start steps.
  static Event<Scene&>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
};

// Keeps a root object alive across scene loads and unloads. On a child it logs a warning and does
// nothing (the child lives and dies with its root).
void DontDestroyOnLoad(GameObject* obj);

// Every component of type T on an active object across all loaded scenes (survivors included), in
// a stable order (creation order). Disabled components are included; dying ones are not (object.h).
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType() {
  auto all = FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

namespace detail {
void ForEachLiveComponent(const std::function<void(Component*)>& fn);
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  detail::ForEachLiveComponent([&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c))
      if (c->isPresent() && c->gameObject()->activeInHierarchy()) out.push_back(t);
  });
  return out;
}

// Named object templates: a builder fills a new root object; Instantiate copies it. A live object
// can be copied too (the tutorial's pressable copy of an element).
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  // Builds a copy in the scene being built (or the active scene); the copy's creation steps run
  // during the call. nullptr with an error log for an unknown name.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
  static GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                 GameObject* parent = nullptr);
  // A deep copy of a live object under `parent` (nullptr: a root of the scene being built or the
  // active scene), named "<name>(Clone)": every descendant with its name, tag, layer, active flag and
  // local transform, and every component whose type can be copied (Component::CloneTo), its references
  // into the original tree pointed into the copy. A component that cannot be copied is a fault of its
  // type (it lacks the hook): with strict copies the program stops with an error naming it; else it
  // is left out with one error line per type. The copy's creation steps run during the call, as for a
  // template; it lives on its own (destroying the original leaves it whole). nullptr with an error log
  // for a destroyed original.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // On in a debug build, and in the test programs; off in a release game, which goes on without the
  // part it cannot copy.
  static void SetStrictCopies(bool on);
  static bool strictCopies();
};

}  // namespace engine
