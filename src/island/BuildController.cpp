/*
 * Looks up the plot's records at start and instantiates the matching model under the plot, or the
 * empty plot when there is none.
 */
#include "island/BuildController.h"

#include "island/BuildType.h"
#include "island/content/IslandContent.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"

using namespace tw;

void BuildController::Start() {
  if (!buildData) return;
  for (const BuildList& r : buildData->buildingData) {
    if (r.id != buildId) continue;
    std::string path = island_content::ModelPath(static_cast<BuildType>(r.buildType), r.level);
    // Blanking the path sends an unknown kind to the fallback below; at level 0 the kind is not
    // held against it.
    if (!IsKnownBuildType(r.buildType) && r.level != 0) path = "";
    if (path.empty() || !Assets::HasTemplate(path)) {
      Log::Warn("Island: plot " + std::to_string(buildId) + " has no model for level " +
                std::to_string(r.level) + " of kind " + std::to_string(r.buildType) +
                "; showing the empty plot");
      path = island_content::kEmptyPlotModel;
    }
    if (TemplatePtr tmpl = Assets::GetTemplate(path)) tw::Instantiate(tmpl, transform);
  }
}
