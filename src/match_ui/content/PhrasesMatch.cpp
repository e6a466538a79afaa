// Every fixed text of the match screen, a column per language. Numbers and names are put in by the
// code ("{name}") and stay left to right.
#include "match_ui/content/PhrasesMatch.h"

#include <vector>

#include "platform/device/Localization.h"

namespace match_ui {

// Hands the wording of the match screen and the chest page to tw::Localization as a single table
// of keys and translations. Nothing is added at program start: the table is built and passed on by
// the first call, and a function-local flag makes every later call return early. The function only
// supplies text; filling in placeholders is left to the code that shows a phrase.
void RegisterMatchPhrases() {
  static bool added = false;
  if (added) return;
  // Set before the table is handed over, so a repeated call can't add the same keys a second time.
  added = true;
  // Texts are matched to languages by position alone, so each row must keep the order of the
  // languages list. For "match.level", the second text is the Chinese 等级 and the fourth the
  // ChineseTw 等級; swapping them would still compile. A new language needs its name in that list
  // and a text at the same position in every row. Where a row contains {name}, all its
  // translations carry it unchanged, though its place in the sentence may differ.
  static const tw::PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {
          // In play.
          {"match.levelUp", {"Level up!", "升级啦！", "ارتقيت مستوى!", "升級啦！"}},
          {"match.seconds30", {"30 seconds left!", "还剩30秒！", "بقيت 30 ثانية!", "還剩30秒！"}},
          {"match.speedUp", {"Speed up!", "加速！", "سرعة إضافية!", "加速！"}},
          {"match.sizeUp", {"Size up!", "变大！", "حجم أكبر!", "變大！"}},
          {"match.chestFound", {"Chest found!", "发现宝箱！", "وجدت صندوقًا!", "發現寶箱！"}},
          {"match.tooBig", {"Too big!", "太大了！", "كبير جدًا!", "太大了！"}},
          {"match.killed",
           {"You swallowed {name}!", "你吞掉了 {name}！", "ابتلعت {name}!", "你吞掉了 {name}！"}},
          {"match.score", {"Score", "得分", "النقاط", "得分"}},
          {"match.level", {"Level", "等级", "المستوى", "等級"}},
          // The death panel.
          {"match.swallowed", {"Swallowed!", "你被吞掉了！", "لقد ابتُلِعت!", "你被吞掉了！"}},
          {"match.swallowedBy", {"by {name}", "吞掉你的是 {name}", "ابتلعك {name}", "吞掉你的是 {name}"}},
          {"match.backIn", {"Back in", "即将复活", "تعود بعد", "即將復活"}},
          // The pause screen.
          {"match.paused", {"Paused", "已暂停", "متوقف مؤقتًا", "已暫停"}},
          {"match.resume", {"Resume", "继续", "متابعة", "繼續"}},
          {"match.home", {"Home", "主页", "الرئيسية", "主頁"}},
          {"match.music", {"Music", "音乐", "الموسيقى", "音樂"}},
          {"match.sound", {"Sound", "音效", "المؤثرات", "音效"}},
          {"match.leaveTitle", {"Leave the match?", "离开本局？", "مغادرة المباراة؟", "離開本局？"}},
          {"match.leaveText",
           {"This match's reward will be lost.", "本局的奖励将会失去。", "ستفقد مكافأة هذه المباراة.",
            "本局的獎勵將會失去。"}},
          {"match.leave", {"Leave", "离开", "مغادرة", "離開"}},
          {"match.stay", {"Stay", "留下", "البقاء", "留下"}},
          // Results.
          {"match.timesUp", {"Time's up!", "时间到！", "انتهى الوقت!", "時間到！"}},
          {"match.continue", {"Continue", "继续", "متابعة", "繼續"}},
          {"match.again", {"Again", "再来一局", "مرة أخرى", "再來一局"}},
          {"match.yourScore", {"Your score", "你的得分", "نقاطك", "你的得分"}},
          // The chest page.
          {"chest.title", {"Treasure chest!", "宝箱！", "صندوق الكنز!", "寶箱！"}},
          {"chest.tapToOpen", {"Tap to open!", "点击打开！", "اضغط لفتحه!", "點擊打開！"}},
          {"chest.claimX5", {"Claim x5", "领取 x5", "احصل على x5", "領取 x5"}},
          {"chest.noVideo", {"No video right now", "暂时没有视频", "لا يتوفر فيديو الآن", "暫時沒有影片"}},
          {"chest.claim", {"Claim", "领取", "احصل عليها", "領取"}},
      }};
  // The table is static, so it stays valid after this function returns.
  tw::Localization::AddPhrases(table);
}

}  // namespace match_ui
