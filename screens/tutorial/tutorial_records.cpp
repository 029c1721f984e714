// Reading assets/tutorials.json: every field checked, the first fault named, nothing kept from a
// record with a fault.
#include <cstddef>

#include "screens/tutorial/tutorial_manager.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// These limits are inclusive: a list or text of exactly this size still passes. Besides bounding
// lists of texts, kMostTexts caps the post-tutorial messages and the highest "showRewardAtStep".
constexpr std::size_t kMostTutorials = 64;
constexpr std::size_t kMostSteps = 256;
constexpr std::size_t kMostTexts = 64;
constexpr std::size_t kLongestText = 512;
constexpr int kMostToCollect = 100000;

// The checks share one convention: each returns true when its field is absent or good, and false
// after naming a fault through Fail. This lets them be chained with &&, which stops at the first
// fault.
struct Reader {
  std::string& error;
  // Only the first fault is written, because a later call finds the error no longer empty. The
  // error must therefore be empty when reading begins. It returns false so that a caller can
  // report and leave in one statement.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }
  // An absent key is no fault: `out` keeps the default its owner gave it. A key that is present
  // with null is a fault, since null is not a string.
  bool Text(const Json& obj, const char* key, std::string& out, const std::string& where) {
    if (!obj.contains(key)) return true;
    // The key must be known to exist here, because operator[] on a const Json does not insert a
    // missing one.
    const Json& v = obj[key];
    if (!v.is_string()) return Fail(where, std::string("\"") + key + "\" must be a text");
    // The length is counted in bytes, so text outside ASCII reaches the limit with fewer
    // characters. get_ref looks at the string without copying it.
    if (v.get_ref<const std::string&>().size() > kLongestText)
      return Fail(where, std::string("\"") + key + "\" is too long");
    out = v.get<std::string>();
    return true;
  }
  bool Flag(const Json& obj, const char* key, bool& out, const std::string& where) {
    if (!obj.contains(key)) return true;
    if (!obj[key].is_boolean()) return Fail(where, std::string("\"") + key + "\" must be true or false");
    out = obj[key].get<bool>();
    return true;
  }
  // Reads a whole number from lo to hi, both included. A value such as 3.0 is refused because the
  // JSON library holds it as a float.
  bool Int(const Json& obj, const char* key, int& out, int lo, int hi, const std::string& where) {
    if (!obj.contains(key)) return true;
    const Json& v = obj[key];
    // The range is checked on the wide value, before it is narrowed to int. Narrowed first,
    // 4294967301 would typically become 5 and pass.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return Fail(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) +
                             " to " + std::to_string(hi));
    out = v.get<int>();
    return true;
  }
  // Appends to `out` without clearing it, so callers pass a list that is still empty. A fault
  // halfway leaves the earlier entries in place, and the caller has to drop the whole record.
  bool Texts(const Json& obj, const char* key, std::vector<std::string>& out, const std::string& where) {
    if (!obj.contains(key)) return true;
    const Json& v = obj[key];
    if (!v.is_array() || v.size() > kMostTexts)
      return Fail(where, std::string("\"") + key + "\" must be a list of texts");
    for (const Json& t : v) {
      if (!t.is_string() || t.get_ref<const std::string&>().size() > kLongestText)
        return Fail(where, std::string("\"") + key + "\" must be a list of texts");
      out.push_back(t.get<std::string>());
    }
    return true;
  }
  // Refuses misspelt fields, which would otherwise go unnoticed because the other checks accept an
  // absent key. A key starting with an underscore is let through as a note: "_note" passes, while
  // "note" is reported unless listed.
  bool Known(const Json& obj, std::initializer_list<const char*> keys, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      // The left side is a std::string, so this compares the characters and not the pointers.
      for (const char* k : keys) known = known || it.key() == k;
      if (!known && it.key().rfind('_', 0) != 0) return Fail(where, "unknown field \"" + it.key() + "\"");
    }
    return true;
  }

  // Builds the step named by "kind", or returns null with the fault already reported. Each branch
  // fills an object of the concrete type and only then moves it into the base pointer, since the
  // fields are out of reach through TutorialStep. A new kind needs its own branch here, with
  // "kind" and "delay" among its known keys.
  std::unique_ptr<TutorialStep> Step(const Json& s, const std::string& where) {
    if (!s.is_object() || !s.contains("kind") || !s["kind"].is_string()) {
      Fail(where, "a step must be an object with a \"kind\"");
      return nullptr;
    }
    const std::string kind = s["kind"].get<std::string>();
    std::unique_ptr<TutorialStep> step;
    bool ok = true;
    if (kind == "OneTime") {
      step = std::make_unique<OneTimeStep>();
      ok = Known(s, {"kind", "delay"}, where);
    } else if (kind == "SendUIMessage") {
      auto m = std::make_unique<SendUIMessage>();
      ok = Known(s, {"kind", "delay", "buttonPath", "messageName"}, where) &&
           Text(s, "buttonPath", m->buttonPath, where) && Text(s, "messageName", m->messageName, where);
      step = std::move(m);
    } else if (kind == "WaitForEvent") {
      auto w = std::make_unique<WaitForEventStep>();
      ok = Known(s, {"kind", "delay", "eventName"}, where) && Text(s, "eventName", w->eventName, where);
      // Tested after the read, so a missing "eventName" and an empty one are both caught here.
      if (ok && w->eventName.empty()) ok = Fail(where, "\"eventName\" is needed");
      step = std::move(w);
    } else if (kind == "WaitForDialog") {
      step = std::make_unique<WaitForDialog>();
      ok = Known(s, {"kind", "delay"}, where);
    } else if (kind == "CollectZombie") {
      auto c = std::make_unique<CollectZombieStep>();
      // The lower bound of 1 rules out a step with nothing to collect. Without the key, the step's
      // default of 1 stands.
      ok = Known(s, {"kind", "delay", "zombiesToCollect"}, where) &&
           Int(s, "zombiesToCollect", c->zombiesToCollect, 1, kMostToCollect, where);
      step = std::move(c);
    } else if (kind == "ShowPopup") {
      auto p = std::make_unique<ShowPopupStep>();
      // Known comes first in the chain, so an unknown key is reported before any wrongly typed
      // value. A field added to the popup must be put both in this list and in the reads below.
      ok = Known(s,
                 {"kind", "delay", "descriptionKeys", "buttonPath", "flipArrow", "panelDown",
                  "showRewardAtStep", "rewardPath", "rewardMessagePath", "rewardMessage", "dismissImmediate",
                  "waitForInput"},
                 where) &&
           Texts(s, "descriptionKeys", p->descriptionKeys, where) &&
           Text(s, "buttonPath", p->buttonPath, where) && Flag(s, "flipArrow", p->flipArrow, where) &&
           Flag(s, "panelDown", p->panelDown, where) &&
           Int(s, "showRewardAtStep", p->showRewardAtStep, 0, static_cast<int>(kMostTexts), where) &&
           Text(s, "rewardPath", p->rewardPath, where) &&
           Text(s, "rewardMessagePath", p->rewardMessagePath, where) &&
           Text(s, "rewardMessage", p->rewardMessage, where) &&
           Flag(s, "dismissImmediate", p->dismissImmediate, where) &&
           Flag(s, "waitForInput", p->waitForInput, where);
      // A missing "descriptionKeys" and an empty list both end here, since Texts accepts either.
      if (ok && p->descriptionKeys.empty()) ok = Fail(where, "a popup needs at least one page");
      step = std::move(p);
    } else if (kind == "HighlightButton") {
      auto h = std::make_unique<HighlightButtonStep>();
      ok = Known(s, {"kind", "delay", "buttonPath", "screenfilters", "animationUp"}, where) &&
           Text(s, "buttonPath", h->buttonPath, where) &&
           Texts(s, "screenfilters", h->screenfilters, where) &&
           Flag(s, "animationUp", h->animationUp, where);
      step = std::move(h);
    } else {
      Fail(where, "unknown step kind \"" + kind + "\"");
      return nullptr;
    }
    // "delay" belongs to the base class, so it is read once here for every kind. `step` cannot be
    // null at this point: the unknown kind has already returned. If `ok` is false, the half-filled
    // step is freed on return.
    if (!ok || !Flag(s, "delay", step->delay, where)) return nullptr;
    return step;
  }

  // Fills `out` as it goes, so after a false return it may hold part of a tutorial and must be
  // thrown away.
  bool ReadTutorial(const Json& t, Tutorial& out, const std::string& where) {
    if (!t.is_object()) return Fail(where, "must be an object");
    if (!Known(t, {"name", "steps", "handleEvents", "postTutorialEvents"}, where) ||
        !Text(t, "name", out.name, where) || !Texts(t, "handleEvents", out.handleEvents, where))
      return false;
    if (out.name.empty()) return Fail(where, "\"name\" is needed");
    // An empty list of steps is accepted, but the key itself must be there.
    if (!t.contains("steps") || !t["steps"].is_array() || t["steps"].size() > kMostSteps)
      return Fail(where, "\"steps\" must be a list of at most " + std::to_string(kMostSteps) + " steps");
    for (std::size_t i = 0; i < t["steps"].size(); ++i) {
      // Positions in the messages count from 0, so the third step of the first tutorial is
      // reported as "tutorial 0 step 2".
      std::unique_ptr<TutorialStep> step = Step(t["steps"][i], where + " step " + std::to_string(i));
      if (!step) return false;
      out.steps.push_back(std::move(step));
    }
    if (t.contains("postTutorialEvents")) {
      const Json& posts = t["postTutorialEvents"];
      if (!posts.is_array() || posts.size() > kMostTexts)
        return Fail(where, "\"postTutorialEvents\" must be a list");
      for (std::size_t i = 0; i < posts.size(); ++i) {
        const std::string at = where + " post-tutorial message " + std::to_string(i);
        const Json& p = posts[i];
        SendUIMessage m;
        if (!p.is_object()) return Fail(at, "must be an object");
        // These messages are not steps of the list: they take neither "kind" nor "delay", and
        // either key would be reported as unknown.
        if (!Known(p, {"buttonPath", "messageName"}, at) || !Text(p, "buttonPath", m.buttonPath, at) ||
            !Text(p, "messageName", m.messageName, at))
          return false;
        out.postTutorialEvents.push_back(std::move(m));
      }
    }
    return true;
  }
};

}  // namespace

// `out` is emptied before anything is checked, so a failed read also loses what the caller had in
// it. On success `error` is empty.
bool TutorialRecords::Read(const Json& record, TutorialRecords& out, std::string& error) {
  out = TutorialRecords{};
  error.clear();
  Reader r{error};
  if (!record.is_object()) return r.Fail("the record", "must be an object");
  if (!r.Known(record,
               {"tutorials", "tutorialChallenge", "tutorialDailyLogin", "tutorialStarterPacks",
                "tutorialZOTD", "colliders"},
               "the record"))
    return false;
  if (!record.contains("tutorials") || !record["tutorials"].is_array() ||
      record["tutorials"].size() > kMostTutorials)
    return r.Fail("the record", "\"tutorials\" must be a list of at most " + std::to_string(kMostTutorials));
  const Json& list = record["tutorials"];
  out.tutorials.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A new Tutorial on each pass gives Texts the empty lists it appends to.
    Tutorial t;
    if (!r.ReadTutorial(list[i], t, "tutorial " + std::to_string(i))) {
      out = TutorialRecords{};
      return false;
    }
    // Names must be unique. The later of two equal names is the one reported, by its own position.
    for (const Tutorial& other : out.tutorials)
      if (other.name == t.name) {
        // `t` is still a local, so its name can be used in the message after the finished
        // tutorials, `other` among them, are gone.
        out = TutorialRecords{};
        return r.Fail("tutorial " + std::to_string(i), "the name \"" + t.name + "\" is taken");
      }
    out.tutorials.push_back(std::move(t));
  }
  // These four texts are optional and stay at their defaults when absent. A fault here still
  // discards the tutorials already read.
  if (!r.Text(record, "tutorialChallenge", out.tutorialChallenge, "the record") ||
      !r.Text(record, "tutorialDailyLogin", out.tutorialDailyLogin, "the record") ||
      !r.Text(record, "tutorialStarterPacks", out.tutorialStarterPacks, "the record") ||
      !r.Text(record, "tutorialZOTD", out.tutorialZOTD, "the record")) {
    out = TutorialRecords{};
    return false;
  }
  return true;
}

}  // namespace shamble
