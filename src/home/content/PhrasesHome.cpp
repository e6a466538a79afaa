// Every text of the boot and home screens, their tips and panels, a column per language. Numbers are
// put in by the code and stay left to right.
#include "home/HomeText.h"

namespace hometext {

// Texts are matched to languages by their place in the row: first English, then Chinese, Arabic
// and ChineseTw. A new row needs all four in that order, and a new language needs a text at the
// same place in every row. Keys that read alike in English can differ elsewhere: home.upgrade and
// grow.upgrade are both "Upgrade" but have different Arabic texts, so they cannot share one row.
const tw::PhraseTable& PhrasesHome() {
  // Built on the first call and shared afterwards. The 300 in tip.moreCoin.body is written into
  // all four texts, so changing that amount means editing each of them.
  static const tw::PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {
          {"home.classic", {"Classic", "经典模式", "الوضع الكلاسيكي", "經典模式"}},
          {"home.single", {"Single", "单人模式", "اللعب الفردي", "單人模式"}},
          {"home.namePlaceholder", {"Your name", "输入你的名字", "اكتب اسمك", "輸入你的名字"}},
          {"home.loading", {"Loading…", "加载中…", "جارٍ التحميل…", "載入中…"}},
          {"home.settings", {"Settings", "设置", "الإعدادات", "設定"}},
          {"home.skins", {"Skins", "皮肤", "الأشكال", "造型"}},
          {"home.upgrade", {"Upgrade", "升级", "الترقية", "升級"}},
          {"home.island", {"Island", "岛屿", "الجزيرة", "島嶼"}},
          {"home.maps", {"Maps", "地图", "الخرائط", "地圖"}},
          {"tip.moreCoin.title", {"More gold", "更多金币", "المزيد من الذهب", "更多金幣"}},
          {"tip.moreCoin.body",
           {"Watch a short video to get 300 gold", "观看一段短视频，即可获得300金币",
            "شاهد فيديو قصيرًا واحصل على 300 قطعة ذهبية", "觀看一段短影片，即可獲得300金幣"}},
          {"tip.moreCoin.watch", {"Get it", "领取", "احصل عليها", "領取"}},
          {"maps.title", {"Maps", "地图", "الخرائط", "地圖"}},
          {"maps.shells", {"Shells", "贝壳", "الأصداف", "貝殼"}},
          {"unlock.title", {"New map unlocked!", "新地图已解锁！", "تم فتح خريطة جديدة!", "新地圖已解鎖！"}},
          {"unlock.ok", {"OK", "好的", "حسنًا", "好的"}},
          {"grow.title", {"Growth", "成长", "النمو", "成長"}},
          {"grow.size", {"Start size", "初始大小", "الحجم الأولي", "初始大小"}},
          {"grow.rate", {"Growth rate", "成长速度", "سرعة النمو", "成長速度"}},
          {"grow.speed", {"Move speed", "移动速度", "سرعة الحركة", "移動速度"}},
          {"grow.upgrade", {"Upgrade", "升级", "ترقية", "升級"}},
          {"grow.watch", {"Watch video", "看视频", "شاهد فيديو", "看影片"}},
          {"grow.free", {"Free", "免费", "مجانًا", "免費"}},
      }};
  return table;
}

}  // namespace hometext
