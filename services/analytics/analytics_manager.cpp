/*
 * Brings the game's event calls into one shape, a name with an optional dictionary, and hands them
 * to engine::AnalyticsService. The overloads with one to five pairs go through Send, the two
 * ports' text parameters go through SendTexts, and ready dictionaries and milestones are passed on
 * directly. Nothing is stored between calls.
 */
#include "services/analytics/analytics_manager.h"

#include <utility>

namespace shamble {

namespace {

using Pair = std::pair<std::string, AnalyticsValue>;

// Elements of an initializer list are const, so the dictionary copies them even though the callers
// moved their strings in. It is a local, so the pointer is valid only until this function returns.
void Send(std::string_view name, std::initializer_list<Pair> pairs) {
  const AnalyticsDictionary params(pairs);
  engine::AnalyticsService::CustomEvent(name, &params);
}

// A template so that each port can pass its own parameter type, which needs only size() and
// iteration over key and value pairs.
template <class Texts>
void SendTexts(const std::string& name, const Texts& texts) {
  AnalyticsDictionary params;
  params.reserve(texts.size());
  for (const auto& [key, value] : texts) params.emplace_back(key, AnalyticsValue(value));
  engine::AnalyticsService::CustomEvent(name, &params);
}

}  // namespace

void AnalyticsManager::TrackEvent(std::string_view name, std::string k1, AnalyticsValue v1) {
  Send(name, {{std::move(k1), std::move(v1)}});
}
void AnalyticsManager::TrackEvent(std::string_view name, std::string k1, AnalyticsValue v1, std::string k2,
                                  AnalyticsValue v2) {
  Send(name, {{std::move(k1), std::move(v1)}, {std::move(k2), std::move(v2)}});
}
void AnalyticsManager::TrackEvent(std::string_view name, std::string k1, AnalyticsValue v1, std::string k2,
                                  AnalyticsValue v2, std::string k3, AnalyticsValue v3) {
  Send(name,
       {{std::move(k1), std::move(v1)}, {std::move(k2), std::move(v2)}, {std::move(k3), std::move(v3)}});
}
void AnalyticsManager::TrackEvent(std::string_view name, std::string k1, AnalyticsValue v1, std::string k2,
                                  AnalyticsValue v2, std::string k3, AnalyticsValue v3, std::string k4,
                                  AnalyticsValue v4) {
  Send(name, {{std::move(k1), std::move(v1)},
              {std::move(k2), std::move(v2)},
              {std::move(k3), std::move(v3)},
              {std::move(k4), std::move(v4)}});
}
void AnalyticsManager::TrackEvent(std::string_view name, std::string k1, AnalyticsValue v1, std::string k2,
                                  AnalyticsValue v2, std::string k3, AnalyticsValue v3, std::string k4,
                                  AnalyticsValue v4, std::string k5, AnalyticsValue v5) {
  Send(name, {{std::move(k1), std::move(v1)},
              {std::move(k2), std::move(v2)},
              {std::move(k3), std::move(v3)},
              {std::move(k4), std::move(v4)},
              {std::move(k5), std::move(v5)}});
}
void AnalyticsManager::TrackEvent(std::string_view name, const AnalyticsDictionary& eventData) {
  engine::AnalyticsService::CustomEvent(name, &eventData);
}
// A milestone goes out with a null dictionary, so the service is told of no parameters at all.
void AnalyticsManager::RegisterMilestone(std::string_view name) {
  engine::AnalyticsService::CustomEvent(name, nullptr);
}

void AnalyticsServicesPort::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  SendTexts(eventName, parameters);
}

// Empty params still send the event, with an empty dictionary where RegisterMilestone would pass
// null.
void AnalyticsProgressionPort::TrackEvent(const std::string& event, const Params& params) {
  SendTexts(event, params);
}

}  // namespace shamble
