"""What the pipeline builds: every sprite sheet with its frames, every plain image with its
size, and the animation files (copied from art/anim)."""

from sprites import bosses, effects, enemies, hero, hud, items, menus, options, scenery, screens

BOSS_KEYS = [(s, k) for s in range(4) for k in range(3)]
TIERS = [1, 2, 3, 4]


def _r(fmt, values):
    return [fmt % v for v in values]


HUD = (["pause_z.png", "boom_0.png", "boom_1.png", "lightting_0.png", "lightting_1.png",
        "add_fire.png", "fire_panel.png", "hero_hp.png", "hero_bar.png", "fire_bar.png",
        "scorepanel.png", "finger_0.png", "finger_1.png"]
       + _r("game_b_%d.png", range(4)))
# The spent-gold fly-up and the not-enough-gold tip; every screen that shows them has them.
GOLD_WIDGETS = _r("num_jian_%d.png", range(10)) + ["jian.png", "gold_unable.png"]

SHEETS = {
    # The battle's sheets, declared by gameui.xml.
    "hero.plist": (["hplane.png", "hero_rocket.png"]
                   + _r("tail_%d.png", range(4)) + _r("hfire_%d.png", range(4))
                   + _r("wing_%d.png", range(3))
                   + _r("wing_%d_%d.png", [(k, v) for k in range(3) for v in range(2)])
                   + _r("%d_bullet_%d.png", [(t, v) for t in range(4) for v in range(2)])
                   + _r("rocket_l_%d.png", range(3))),
    "battle.plist": (_r("star_%d.png", range(6)) + _r("blue_%d.png", range(6))
                     + _r("red_%d.png", range(6))
                     + ["2s_bullet.png", "4s_bullet.png", "b_bullet.png", "f_bullet.png",
                        "h_bullet.png", "a_bullet.png", "ct_icon.png", "dun_icon.png",
                        "lj_icon.png", "prop_item.png", "gift_0.png", "warning.png"]
                     + _r("propName_%d.png", [3, 4, 8, 9, 10])
                     + _r("ebullets_%d.png", range(8))
                     + _r("rush_rocket_%d.png", range(3)) + _r("rush_rocket2_%d.png", range(3))),
    "effects.plist": (_r("b_exp_%d.png", range(5))
                      + _r("exp_%d_%d.png", [(k, f) for k in range(4) for f in range(8)])
                      + ["leibao_0.png", "leibao_1.png", "leibao_2.png"]),
    "hud.plist": HUD + GOLD_WIDGETS,
    "ui.plist": ["ready.png", "go.png"],
    # Declared by boss_appear.xml.
    "bossui.plist": ["boss_panel.png", "bossBar.png", "bossHP.png"]
                    + _r("boss_apper_%d.png", range(4)),
    "cover.plist": ["title.png", "start_0.png", "start_1.png", "set_0.png", "set_1.png",
                    "setpanel.png", "psound_0.png", "psound_1.png", "pmusic_0.png",
                    "pmusic_1.png", "help_0.png", "options_0.png", "options_1.png"],
    "options.plist": ["opt_panel.png", "opt_keys.png"]
                     + _r("opt_%s_%d.png", [(k, v) for k in ("minus", "plus", "on", "off", "value",
                                                              "key", "reset", "back")
                                            for v in range(2)]),
    # Declared by shop.xml.
    "shop.plist": (["sgold.png", "menu_0.png", "menu_1.png", "start_s0.png", "start_s1.png",
                    "itempanel.png", "itempanel_2.png", "bar_s_0.png", "bar_s_1.png",
                    "qh_btn_0.png", "qh_btn_1.png", "wing_btn_0.png", "wing_btn_1.png",
                    "item_wn_3.png"]
                   + _r("item_s_%d.png", range(1, 6)) + _r("item_n_%d.png", range(1, 6))
                   + GOLD_WIDGETS),
    # Declared by winui.xml.
    "winui.plist": (["win_panel_2.png", "win_s1.png", "win_s2.png", "win_title.png",
                     "win_msg.png", "winclose.png", "win_next.png", "win_panel.png",
                     "w_msg_0.png"]
                    + _r("w_card_%d.png", range(7)) + _r("w_gold_%d.png", range(8))),
    # Declared by day.xml.
    "day.plist": ["daypanel.png", "dayget_0.png", "dayget_1.png"] + _r("d_gold_%d.png",
                                                                          range(6)),
    "pause.plist": ["pausePanel.png", "continue_game.png", "back_menu.png"],
    "overui.plist": ["over_panel.png", "over_retry_btn.png", "over_menu_btn.png"],
}
for _tier in TIERS:
    SHEETS["enemy_%d.plist" % _tier] = (_r("enemy_%d_%%d.png" % _tier, range(6))
                                        + _r("enemys_%d_%%d.png" % _tier, range(2)))
for _key in BOSS_KEYS:
    SHEETS["bs_%d_%d.plist" % _key] = (["boss_%d_%d.png" % _key, "blv_%d_%d.png" % _key,
                                        "bname_%d_%d.png" % _key]
                                       + _r("boss_b_%d_%d.png", bosses.BULLETS[_key]))

FULL = (480, 800)
IMAGES = {
    "bg.jpg": (scenery.menu_background, FULL),
    "loading.png": (screens.loading, FULL),
    "help.jpg": (screens.help_page, FULL),
    "break.png": (screens.low_health, FULL),
    "protect.png": (hero.shield_ring, (150, 150)),
    "cloud.png": (scenery.cloud_bank, (480, 368)),
    "cloud2.png": (scenery.cloud_tile, (480, 474)),
    "shop_kuang.png": (screens.shop_band, (480, 186)),
    "scorenum.png": (screens.score_digits, (200, 34)),
    "overnum.png": (screens.over_digits, (300, 61)),
    "sgoldnum.png": (screens.gold_digits, (220, 42)),
    "shot_ring.png": (options.shot_ring, (64, 64)),
    "help_desk.jpg": (options.help_page_desktop, FULL),
    "ending.jpg": (options.ending, FULL),
}
for _n in range(1, 13):
    IMAGES["bg_%d.jpg" % _n] = (lambda n=_n: scenery.stage(n), FULL)

BACKGROUNDS = ["bg_%d.jpg" % n for n in range(1, 13)] + ["bg.jpg"]

ANIMATION_FILES = ["gameui.xml", "boss_appear.xml", "shop.xml", "winui.xml", "day.xml"]


def makers():
    """Every drawable name, frame or plain image, to a function that draws it."""
    out = {}
    for module in (hero, effects, items, hud, enemies, bosses, menus, options):
        out.update(module.frames())
    for name, (fn, _) in IMAGES.items():
        out[name] = fn
    return out
