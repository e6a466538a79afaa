/*
 * Supplies the island screen's wording in four languages as one table, handed to the localization
 * service in a single call. Each row pairs a key with its texts, matched to the languages by
 * position alone, so a text out of order would show under the wrong language. The island.kind rows
 * are looked up by keys that PhraseKey builds from a kind's name: Rocket gives
 * "island.kind.Rocket", so the key's ending must match the name in TW_BUILD_KINDS letter for
 * letter.
 */
#include "island/content/PhrasesIsland.h"

#include "platform/device/Localization.h"

// The space that ends "Level " and its Arabic text is deliberate: with 2 appended they read "Level
// 2", while the Chinese texts take the digit directly. The 300 gold in island.moreCoin.text is
// plain text in all four languages, so a different amount means editing each one.
void AddIslandPhrases() {
  // Numbers are appended by the screen.
  static const tw::PhraseTable kTable = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {
          {"island.title", {"My Island", "我的小岛", "جزيرتي", "我的小島"}},
          {"island.hint",
           {"Tap a plot to build. Drag to turn, pinch to zoom.", "点击空地来建造，拖动旋转，双指缩放。",
            "انقر على قطعة أرض لتبني عليها، واسحب لتدوير الجزيرة، وباعد بإصبعين للتكبير.",
            "點擊空地來建造，拖曳旋轉，雙指縮放。"}},
          {"island.level", {"Level ", "等级", "المستوى ", "等級"}},
          {"island.create.title", {"New building", "新建筑", "مبنى جديد", "新建築"}},
          {"island.upgrade.title", {"Upgrade", "升级建筑", "تطوير المبنى", "升級建築"}},
          {"island.max.title", {"Top level!", "已满级！", "أعلى مستوى!", "已滿級！"}},
          {"island.max.text",
           {"This building can grow no further.", "这座建筑已经达到最高等级。",
            "وصل هذا المبنى إلى أعلى مستوى له.", "這座建築已經達到最高等級。"}},
          {"island.build", {"Build", "建造", "ابنِ", "建造"}},
          {"island.upgrade", {"Upgrade", "升级", "طوّر", "升級"}},
          {"island.demolish", {"Demolish", "拆除", "اهدم", "拆除"}},
          {"island.demolish.title", {"Demolish it?", "确定拆除？", "هل تهدمه؟", "確定拆除？"}},
          {"island.demolish.text",
           {"The building and its levels are gone for good, and no gold comes back.",
            "建筑和它的等级会永久消失，金币不会退还。",
            "سيزول المبنى ومستوياته إلى الأبد، ولن يعود إليك أي ذهب.",
            "建築和它的等級會永久消失，金幣不會退還。"}},
          {"island.keep", {"Keep it", "保留", "أبقِه", "保留"}},
          {"island.moreCoin.title", {"Not enough gold", "金币不足", "الذهب لا يكفي", "金幣不足"}},
          {"island.moreCoin.text",
           {"Watch a short video and get 300 gold.", "观看一段短视频，即可获得300金币。",
            "شاهد فيديو قصيرًا واحصل على 300 قطعة ذهبية.", "觀看一段短片，即可獲得300金幣。"}},
          {"island.moreCoin.watch", {"Watch", "观看", "شاهد", "觀看"}},
          {"island.noAd", {"No video right now", "暂时没有视频", "لا يوجد فيديو الآن", "暫時沒有影片"}},
          {"island.loading", {"Loading…", "加载中…", "جارٍ التحميل…", "載入中…"}},
          {"island.kind.Hamburger", {"Burger Bar", "汉堡店", "مطعم البرغر", "漢堡店"}},
          {"island.kind.Rocket", {"Rocket Pad", "火箭发射台", "منصة الصواريخ", "火箭發射台"}},
          {"island.kind.Bank", {"Bank", "银行", "المصرف", "銀行"}},
          {"island.kind.Cafe", {"Café", "咖啡馆", "المقهى", "咖啡館"}},
          {"island.kind.Building", {"Office Tower", "写字楼", "برج المكاتب", "辦公大樓"}},
          {"island.kind.DrinkShop", {"Juice Bar", "饮品店", "محل العصائر", "飲料店"}},
      }};
  // The table is static, so it is built on the first call and outlives this function.
  tw::Localization::AddPhrases(kTable);
}
