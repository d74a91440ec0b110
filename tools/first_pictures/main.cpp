// Writes the pictures the app shows on its first board, as a JSON array of
// picture ids, to the file given. The page carries these pictures inline, so
// that the first board is drawn with its pictures while the rest of the pack
// is still on its way. The scene is started as the host starts it, once as a
// first launch (the introduction over the board) and once as a returning user.

#include "catalogue/ContentData.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

void collect_first_board(bool returning, std::set<std::string>& ids)
{
    plat::testing::TestServices services;
    if (returning)
        services.prefs.set_int("TimesAppWasOpened", 1);
    plat::Scene scene(services.services());
    scene::BuildGameScene(scene, content::BuiltinContent());
    scene.start();
    // Two frames to their ends: the second is where a stored fight comes back.
    for (int frame = 0; frame < 2; ++frame) {
        scene.run_frame();
        scene.end_of_frame();
    }
    for (auto* image : scene.root().find_all<plat::Image>(plat::Hidden::Excluded)) {
        const auto& sprite = image->sprite();
        if (!sprite.empty())
            ids.insert(sprite);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_pictures OUT.json\n");
        return 2;
    }
    std::set<std::string> ids;
    collect_first_board(false, ids);
    collect_first_board(true, ids);
    std::string json = "[";
    for (const auto& id : ids)
        json += (json.size() > 1 ? ",\"" : "\"") + id + "\"";
    json += "]\n";
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) {
        std::fprintf(stderr, "first_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
