/*
 * Registers the texts of the skin shop, the settings panel and the shared labels with the
 * localization store. One table holds them all, a row per key and a column per language, and a
 * single call hands it over; a screen that shows these keys needs that call to have run first.
 */
#include "home/content/PhrasesShop.h"

#include "platform/device/Localization.h"

// A row's texts follow the order of the languages list, so each row must keep its four texts in
// that order; a swapped pair would show one language's words under another.
void AddShopPhrases() {
  // Static, so the table is built once however often the function runs. common.noAd and shop.noAd
  // carry the same four texts under separate keys, so a change of wording has to be made in both.
  static const tw::PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {
          // Shared by every screen.
          {"common.ok", {"OK", "确定", "حسنًا", "確定"}},
          {"common.close", {"Close", "关闭", "إغلاق", "關閉"}},
          {"common.gold", {"Gold", "金币", "الذهب", "金幣"}},
          {"common.loading", {"Loading", "加载中", "جارٍ التحميل", "載入中"}},
          {"common.watchVideo", {"Watch a video", "观看视频", "شاهد فيديو", "觀看影片"}},
          {"common.notEnoughGold", {"Not enough gold", "金币不足", "الذهب غير كافٍ", "金幣不足"}},
          {"common.noAd", {"No video yet", "暂无视频", "لا يوجد فيديو بعد", "暫無影片"}},
          // The skin shop.
          {"shop.title", {"Skins", "皮肤商店", "متجر الأشكال", "造型商店"}},
          {"shop.whirlpools", {"Whirlpools", "漩涡", "الدوّامات", "漩渦"}},
          {"shop.arrows", {"Arrows", "箭头", "الأسهم", "箭頭"}},
          {"shop.inUse", {"In use", "使用中", "قيد الاستخدام", "使用中"}},
          {"shop.use", {"Use", "使用", "استخدام", "使用"}},
          {"shop.free", {"Free", "免费", "مجانًا", "免費"}},
          {"shop.noAd", {"No video yet", "暂无视频", "لا يوجد فيديو بعد", "暫無影片"}},
          // The settings panel.
          {"settings.title", {"Settings", "设置", "الإعدادات", "設定"}},
          {"settings.music", {"Music", "音乐", "الموسيقى", "音樂"}},
          {"settings.sound", {"Sound", "音效", "المؤثرات الصوتية", "音效"}},
          {"settings.ghost", {"Ghost", "幽灵", "الشبح", "幽靈"}},
          {"settings.language", {"Language", "语言", "اللغة", "語言"}},
          {"settings.vibration", {"Vibration", "振动", "الاهتزاز", "震動"}},
          {"settings.motion", {"Reduced motion", "减少动态效果", "تقليل الحركة", "減少動態效果"}},
          {"settings.text", {"Larger text", "大字体", "نص أكبر", "大字體"}},
          {"settings.joystick", {"Joystick", "摇杆", "عصا التحكم", "搖桿"}},
          {"settings.side", {"Joystick place", "摇杆位置", "مكان العصا", "搖桿位置"}},
          {"joystick.floating", {"Floating", "跟随手指", "تتبع الإصبع", "跟隨手指"}},
          {"joystick.fixed", {"Fixed", "固定", "ثابتة", "固定"}},
          {"side.centre", {"Centre", "居中", "الوسط", "置中"}},
          {"side.left", {"Left", "左侧", "اليسار", "左側"}},
          {"side.right", {"Right", "右侧", "اليمين", "右側"}},
          // Each language names itself.
          {"language.name", {"English", "简体中文", "العربية", "繁體中文"}},
      }};
  tw::Localization::AddPhrases(table);
}
