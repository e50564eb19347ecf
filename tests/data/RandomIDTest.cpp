// New element IDs come from the program's generator: for one seed, the IDs that a project's
// pictures, skins, buttons, banners, banner slots and actions draw stay the same from build to
// build, so that the projects written from one seed stay byte for byte the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "classlib/Random.h"
#include "data/Banners.h"
#include "data/Project.h"
#include "data/ScriptAction.h"

namespace mosaro {
namespace {

std::vector<uint32_t> DrawEveryKind() {
    TMosaroProject2 project;  // its default menu reseeds the generator from the clock
    ScopedRandSeed seed(2024);
    std::vector<uint32_t> ids;
    ids.push_back(project.NewPictureID(0));
    ids.push_back(project.NewPictureID(1));
    ids.push_back(project.NewSkin().ID);
    ids.push_back(project.NewSkinButton().ID);
    ids.push_back(project.NewSkinButtonAction().ID);
    ids.push_back(project.Banners.Add()->ID);
    ids.push_back(project.BannerContainers.Add()->ID);
    TActionGroup group;
    ids.push_back(static_cast<uint32_t>(group.AddAction()->ID()));
    return ids;
}

TEST(RandomIDs, ASeedDrawsTheSameIDs) {
    EXPECT_EQ(DrawEveryKind(), (std::vector<uint32_t>{1342, 1853227008, 1436831863, 1264849613, 669549093,
                                                      2123007638, 1637841241, 2004955719}));
}

}  // namespace
}  // namespace mosaro
