// The in-game banners' queue: requests for the challenge banner and the character-update banner,
// shown one at a time (never both at once), each checked at the end of a frame. The screen manager
// clears it when it moves to most panels; the pause and game-over panels hold the challenge banner
// open while they show.
#pragma once
#include <string>
#include <vector>

#include "foundation/core/singleton.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class ChallengeDataSetter;
class GameUpdateNotificationEvents;

class GameNotifications : public Singleton<GameNotifications> {
 public:
  struct MessageClass {
    Characters character = Characters::Alien;
    bool human = false;
    std::string _message;
    GameNotificationType _type = GameNotificationType::NONE;
  };

  // A request for the challenge banner (empty text, CHALLENGE) and the others.
  static void AddMessage(const std::string& text, GameNotificationType type);
  static void AddMessage(Characters character, bool human, const std::string& text,
                         GameNotificationType type);
  // A banner has finished hiding: the next check, or after a force-hide the queue is cleared.
  static void NotificationClosed();
  // Every banner goes and the queue is cleared once the showing one has slid out.
  static void ForceHideNotifications();
  // The pause and game-over panels: the update banner goes (without clearing the queue) and the
  // challenge banner shows and stays until HideChallenges.
  static void ShowChallenges();
  static void HideChallenges();

  static const std::vector<MessageClass>& Queue() { return queuedMessages; }
  static bool IsForcingClose() { return isForcingClose; }
  // The banners, taken from the screen manager on first use (nullptr without them).
  static ChallengeDataSetter* ChallengeControl();
  static GameUpdateNotificationEvents* GameUpdateControl();
  // Makes room for the requests and their texts (the screen manager does when it takes the banners),
  // so that a request in play allocates nothing.
  static void KeepRoom();
  // Forgets the queue and the banners (a new game in the same process).
  static void Reset();

 protected:
  void Init() override;

 private:
  static void StartCheck();
  // Takes the request out of the queue; its text's storage is kept for the next request.
  static void Remove(std::vector<MessageClass>::iterator it);
  engine::Sequence Check();
  static void ShowNext();
  static bool ChallengeShowing();
  static bool UpdateShowing();

  static inline std::vector<MessageClass> queuedMessages;
  // Storage for the texts of requests to come (kept from those that have gone) and the text of the
  // banner showing: a request costs the heap nothing.
  static inline std::vector<std::string> spareTexts;
  static inline std::string shownText;
  static inline bool roomKept = false;
  static inline engine::Ref<ChallengeDataSetter> challengeControl;
  static inline engine::Ref<GameUpdateNotificationEvents> gameUpdateControl;
  static inline bool isForcingClose = false;
};

}  // namespace shamble
