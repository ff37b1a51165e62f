/*
 * Builds the lists of asset names as plain data, without loading anything. Names that follow a
 * pattern are generated by small helpers and loops, and the rest are written out. The public
 * functions reuse each other, so sheet names, boss bullets and atlas images each have one source:
 * frameSets calls enemySheet, bossSheet and bossBullets, and images calls stageBackground and
 * labelAtlases. There is no shared mutable state, and each call returns new values, so the
 * functions can be called in any order.
 */
#include "Classes/tools/AssetCatalog.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// The buffer holds 63 characters and the terminator, and snprintf cuts off what is longer, so
// patterns must stay short. The pattern needs exactly one %d: "bg_%d.jpg" with 12 gives bg_12.jpg.
std::string format(const char* pattern, int a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// The same for patterns with two %d, filled in the order a, b: "enemy_%d_%d.png" with 2 and 5
// gives enemy_2_5.png.
std::string format(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Appends pattern formatted with first … last.
void range(std::vector<std::string>& out, const char* pattern, int first, int last) {
    // Both ends are included, so 0 to 2 adds three names; a first above last adds none.
    for (int i = first; i <= last; ++i) {
        out.push_back(format(pattern, i));
    }
}

void add(std::vector<std::string>& out, std::initializer_list<const char*> names) {
    out.insert(out.end(), names.begin(), names.end());
}

// What the hero, its shots and skills, the pick-ups, enemy fire, the rocket wave, the effects,
// the HUD and the battle's widgets look up once "gameui.xml" is loaded.
std::vector<std::string> battleFrames() {
    std::vector<std::string> f;
    add(f, {"hplane.png", "tail_0.png", "hfire_0.png", "hero_rocket.png", "rocket_l_0.png"});
    // Four types with two variants each give eight names, from 0_bullet_0.png to 3_bullet_1.png.
    for (int type = 0; type <= 3; ++type) {
        for (int variant = 0; variant <= 1; ++variant) {
            f.push_back(format("%d_bullet_%d.png", type, variant));
        }
    }
    range(f, "wing_%d.png", 0, 2);
    // Six more names, wing_0_0.png to wing_2_1.png, besides the three with a single number above.
    for (int kind = 0; kind <= 2; ++kind) {
        for (int variant = 0; variant <= 1; ++variant) {
            f.push_back(format("wing_%d_%d.png", kind, variant));
        }
    }
    add(f, {"leibao_0.png", "leibao_1.png", "leibao_2.png", "fire_bar.png", "b_exp_0.png"});
    add(f, {"star_0.png", "blue_0.png", "red_0.png", "2s_bullet.png", "4s_bullet.png",
            "b_bullet.png", "f_bullet.png", "h_bullet.png", "a_bullet.png", "ct_icon.png",
            "dun_icon.png", "lj_icon.png", "prop_item.png"});
    // These numbers have gaps, so they are listed instead of going through range.
    for (int kind : {3, 4, 8, 9, 10}) {
        f.push_back(format("propName_%d.png", kind));
    }
    add(f, {"rush_rocket_0.png", "rush_rocket2_0.png", "warning.png", "gift_0.png"});
    range(f, "ebullets_%d.png", 0, 7);
    add(f, {"pause_z.png", "boom_0.png", "boom_1.png", "lightting_0.png", "lightting_1.png",
            "add_fire.png", "fire_panel.png", "hero_hp.png", "hero_bar.png", "scorepanel.png"});
    range(f, "game_b_%d.png", 0, 3);
    add(f, {"finger_0.png", "finger_1.png"});
    return f;
}

// The spent-gold fly-up and the not-enough-gold tip, shown in battle and in the shop.
void goldWidgets(std::vector<std::string>& f) {
    // Ten digits and two fixed names. Both the battle set and the shop set call this, so a frame
    // added here is required of gameui.xml and of shop.xml.
    range(f, "num_jian_%d.png", 0, 9);
    add(f, {"jian.png", "gold_unable.png"});
}

// Boss N = 3 × sheet + kind + 1; each row lists the bullets its patterns fire.
const std::vector<std::pair<int, int>> kBossBullets[4][3] = {
    {{{0, 2}, {0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 2}, {2, 1}}},
    {{{0, 10}, {0, 11}}, {{1, 10}}, {{2, 12}, {2, 10}, {2, 11}}},
    {{{0, 20}, {0, 21}}, {{1, 20}, {1, 22}, {1, 21}}, {{2, 21}, {2, 20}, {2, 22}}},
    {{{0, 30}, {0, 32}, {0, 31}},
     {{1, 31}, {1, 32}, {1, 30}},
     {{2, 30}, {2, 31}, {2, 33}, {2, 32}}},
};

}  // namespace

// The number is not checked; images() asks for stages 1 to kStages.
std::string AssetCatalog::stageBackground(int stage) {
    return format("bg_%d.jpg", stage);
}

std::string AssetCatalog::enemySheet(int tier) {
    return format("enemy_%d.plist", tier);
}

// Both numbers count from 0, so sheet 3 and kind 2 give bs_3_2.plist, the last one frameSets asks
// for.
std::string AssetCatalog::bossSheet(int sheet, int kind) {
    return format("bs_%d_%d.plist", sheet, kind);
}

// The bounds match the table's four sheets and three kinds, and anything outside them gives an
// empty list instead of reading past it. In each pair the first number equals the boss's kind and
// the second starts from 10 × sheet: sheet 1, kind 2 gives (2, 12), (2, 10) and (2, 11).
std::vector<std::pair<int, int>> AssetCatalog::bossBullets(int sheet, int kind) {
    if (sheet < 0 || sheet > 3 || kind < 0 || kind > 2) {
        return {};
    }
    return kBossBullets[sheet][kind];
}

// Gives one set per file, 26 in all: the battle and ui sets, four enemy tiers, twelve bosses and
// eight single screens or panels.
std::vector<AssetCatalog::FrameSet> AssetCatalog::frameSets() {
    std::vector<FrameSet> sets;
    FrameSet battle{"gameui.xml", battleFrames()};
    goldWidgets(battle.frames);
    sets.push_back(std::move(battle));
    sets.push_back({"ui.plist", {"ready.png", "go.png"}});
    for (int tier = 1; tier <= kTiers; ++tier) {
        FrameSet enemies{enemySheet(tier), {}};
        // Six models and the two enemys_ frames make eight frames for each tier, such as
        // enemy_1_0.png to enemy_1_5.png with enemys_1_0.png and enemys_1_1.png.
        for (int model = 0; model <= 5; ++model) {
            enemies.frames.push_back(format("enemy_%d_%d.png", tier, model));
        }
        enemies.frames.push_back(format("enemys_%d_0.png", tier));
        enemies.frames.push_back(format("enemys_%d_1.png", tier));
        sets.push_back(std::move(enemies));
    }
    for (int sheet = 0; sheet <= 3; ++sheet) {
        for (int kind = 0; kind <= 2; ++kind) {
            FrameSet boss{
                bossSheet(sheet, kind),
                {format("boss_%d_%d.png", sheet, kind), format("blv_%d_%d.png", sheet, kind),
                 format("bname_%d_%d.png", sheet, kind)}};
            // Bullet frames are numbered by the pairs, not by the boss's own sheet and kind. Sheet
            // 3, kind 2 adds boss_b_2_30.png, boss_b_2_31.png, boss_b_2_33.png and boss_b_2_32.png
            // to its three fixed frames.
            for (const auto& [s, k] : bossBullets(sheet, kind)) {
                boss.frames.push_back(format("boss_b_%d_%d.png", s, k));
            }
            sets.push_back(std::move(boss));
        }
    }
    sets.push_back(
        {"boss_appear.xml", {"boss_panel.png", "boss_apper_0.png", "bossBar.png", "bossHP.png"}});
    sets.push_back({"cover.plist",
                    {"title.png", "start_0.png", "start_1.png", "set_0.png", "set_1.png",
                     "setpanel.png", "psound_0.png", "psound_1.png", "pmusic_0.png", "pmusic_1.png",
                     "help_0.png", "options_0.png", "options_1.png"}});
    FrameSet options{"options.plist", {"opt_panel.png", "opt_keys.png"}};
    // Eight parts with two looks each add sixteen names, opt_minus_0.png to opt_back_1.png, to the
    // two panel frames.
    for (const char* part : {"minus", "plus", "on", "off", "value", "key", "reset", "back"}) {
        for (int look = 0; look < 2; ++look) {
            // The std::string at the front makes every + a string join; two character pointers
            // cannot be added.
            options.frames.push_back(std::string("opt_") + part + "_" + std::to_string(look) +
                                     ".png");
        }
    }
    sets.push_back(std::move(options));
    FrameSet shop{"shop.xml",
                  {"sgold.png", "menu_0.png", "menu_1.png", "start_s0.png", "start_s1.png",
                   "itempanel.png", "itempanel_2.png", "bar_s_0.png", "bar_s_1.png", "qh_btn_0.png",
                   "qh_btn_1.png", "wing_btn_0.png", "wing_btn_1.png", "item_wn_3.png"}};
    // item_s_ and item_n_ run from 1 to 5, not from 0.
    range(shop.frames, "item_s_%d.png", 1, 5);
    range(shop.frames, "item_n_%d.png", 1, 5);
    goldWidgets(shop.frames);
    sets.push_back(std::move(shop));
    // cardIcon takes four of these by name: win_panel.png, w_card_0.png, w_gold_0.png and
    // w_msg_0.png.
    sets.push_back({"winui.xml",
                    {"win_panel_2.png", "win_s1.png", "win_s2.png", "win_title.png", "win_msg.png",
                     "winclose.png", "win_next.png", "win_panel.png", "w_card_0.png",
                     "w_gold_0.png", "w_msg_0.png"}});
    sets.push_back({"day.xml", {"daypanel.png", "dayget_0.png", "dayget_1.png", "d_gold_0.png"}});
    sets.push_back({"pause.plist", {"pausePanel.png", "continue_game.png", "back_menu.png"}});
    sets.push_back({"overui.plist", {"over_panel.png", "over_retry_btn.png", "over_menu_btn.png"}});
    return sets;
}

// These names have to match the ones passed to AnimatePacker; cardIcon, for one, asks for wcard
// and wgold. The empty list for shop.xml means that no animation is required of it.
std::vector<AssetCatalog::AnimationSet> AssetCatalog::animationSets() {
    return {
        {"gameui.xml",
         {"b_exp", "exp_0", "exp_1", "exp_2", "exp_3", "rush_rocket", "rush_rocket2", "fire",
          "tail", "star", "blue", "red", "rocket_b"}},
        {"boss_appear.xml", {"appear"}},
        {"shop.xml", {}},
        {"winui.xml", {"wcard", "wgold"}},
        {"day.xml", {"dgold"}},
    };
}

// Eleven fixed names, twelve stage backgrounds and three atlas images make 26.
std::vector<std::string> AssetCatalog::images() {
    std::vector<std::string> images{"loading.png",   "bg.jpg",         "help.jpg",
                                    "break.png",     "protect.png",    "cloud.png",
                                    "cloud2.png",    "shop_kuang.png", "shot_ring.png",
                                    "help_desk.jpg", "ending.jpg"};
    for (int stage = 1; stage <= kStages; ++stage) {
        images.push_back(stageBackground(stage));
    }
    // Taken from labelAtlases, so a new atlas is added there and not in the list above.
    for (const LabelAtlas& atlas : labelAtlases()) {
        images.push_back(atlas.image);
    }
    return images;
}

// Width and height are those of one cell, and a character's cell is its distance from '0'. In
// scorenum.png the digit 7 is cell 7 and begins at x = 140.
std::vector<AssetCatalog::LabelAtlas> AssetCatalog::labelAtlases() {
    return {
        {"scorenum.png", 20, 34, '0'}, {"overnum.png", 30, 61, '0'}, {"sgoldnum.png", 22, 42, '0'}};
}

// The extension is part of each name, and both ogg and mp3 occur, so it cannot be added by rule.
std::vector<std::string> AssetCatalog::sounds() {
    return {"boss_bgm.ogg",   "boss_boom.mp3",  "boss_tip.mp3",  "boss_tip2.mp3", "break.ogg",
            "bule_red.ogg",   "bullet.ogg",     "button.ogg",    "coverBg.ogg",   "enemyBoom.ogg",
            "enemyBoom2.ogg", "game_bgm.ogg",   "h_bullet.mp3",  "herodead.mp3",  "otherbullet.ogg",
            "over.mp3",       "paygold.ogg",    "propitem.ogg",  "readygo.ogg",   "rocket.mp3",
            "skillboom.ogg",  "skillplane.ogg", "skillwing.ogg", "start.mp3",     "tip.mp3",
            "wudi.ogg"};
}

// cardIcon.cpp spells out the same path in kFont, so the two have to change together.
std::string AssetCatalog::font() {
    return "fonts/arial.ttf";
}
