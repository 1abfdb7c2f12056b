#!/usr/bin/env python3
"""Writes every SVG source picture under assets/art/<atlas>/<name>.svg from the drawing code beside it.
Run it after changing the drawing code; its outputs are committed, so a build needs only the SVG files.
    python3 assets/art/generate.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import boxes  # noqa: E402
import decor  # noqa: E402
import gui  # noqa: E402
import helpers  # noqa: E402
import icons  # noqa: E402
import photos  # noqa: E402
import task_boxes  # noqa: E402
from pieces import piece_body  # noqa: E402
from style import BUTTON, PIECE, svg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def pictures():
    """(atlas folder, picture name, SVG text) for every picture the game asks for."""
    out = []

    def put(atlas, name, text):
        out.append((atlas, name, text))

    # Pictures shown before any atlas is loaded: the logo and the loading spinner's three pictures.
    put("textures", "logo", gui.logo())
    put("textures", "preloader_gradient", gui.preloader_gradient())
    put("textures", "preloader_mask", gui.preloader_mask())
    put("textures", "preloader_footprint", gui.preloader_footprint())
    # The first location's icon for the locations list, which the dev server's bucket serves.
    put("textures", "icon_0", gui.location_icon())
    # The social sandbox's test players' photos, for the dev server's photo host (not in the game).
    for name in photos.PORTRAITS:
        put("photos", name, photos.portrait(name))

    # menu_0: the GUI's everyday pictures.
    for colour in PIECE:
        put("menu_0", "chip_" + colour, svg(135, 135, piece_body(colour)))
        put("menu_0", "task_" + colour, task_boxes.sticker(colour))
    for name, kind, draw in icons.BOOSTERS:
        put("menu_0", name, draw())
        put("menu_0", kind + "_inactive", draw(greyed=True))
    put("menu_0", "starter_open", icons.starter("open"))
    put("menu_0", "starter_current", icons.starter("current"))
    put("menu_0", "starter_close", icons.starter("close"))
    put("menu_0", "level_star", icons.level_star(True))
    put("menu_0", "level_noStar", icons.level_star(False))
    put("menu_0", "steps", icons.steps())
    put("menu_0", "lock", icons.padlock(k=1.0))
    put("menu_0", "resource_gameCoins", icons.coin())
    put("menu_0", "resource_premCoins", icons.gold_bars())
    put("menu_0", "resource_key", icons.key())
    put("menu_0", "resource_energy", icons.energy())
    put("menu_0", "resource_gameCoins_inactive", icons.coin(greyed=True))
    put("menu_0", "resource_premCoins_inactive", icons.gold_bars(greyed=True))
    put("menu_0", "resource_key_inactive", icons.key(greyed=True))
    put("menu_0", "resource_energy_inactive", icons.energy(greyed=True))
    put("menu_0", "resource_plus", gui.plus_button())
    for colour, size in (("green", "l"), ("blue", "l")):
        put("menu_0", "button_%s_%s" % (colour, size), gui.button(colour, 500, 170))
    for colour in ("green", "yellow", "blue", "red"):
        put("menu_0", "button_%s_m" % colour, gui.button(colour, 400, 150))
    put("menu_0", "button_yellow_s", gui.button("yellow", 260, 120))
    put("menu_0", "green_but", gui.button("green", 285, 150))
    put("menu_0", "green_but_wide", gui.button("green", 500, 150))
    put("menu_0", "orange_but", gui.button("orange", 365, 150))
    put("menu_0", "button_close", gui.round_button("red", "close", 90))
    put("menu_0", "button_settings", gui.round_button("blue", "settings", 130))
    put("menu_0", "button_social", gui.round_button("blue", "social", 124))
    put("menu_0", "button_dayli_bonus", gui.round_button("red", "daily", 124))
    put("menu_0", "button_locations", gui.round_button("green", "locations", 124))
    put("menu_0", "button_reject", gui.round_button("red", "reject", 90))
    put("menu_0", "background_button", board.round_plate(150, 0xFFF6E0))
    put("menu_0", "background_widget", gui.background_widget())
    put("menu_0", "background_footer", gui.footer_plate())
    put("menu_0", "background_header_1", gui.header_ribbon())
    put("menu_0", "offer_info", gui.offer_badge())
    put("menu_0", "arrow", icons.arrow())
    put("menu_0", "sun", icons.sun_ray())
    put("menu_0", "map_friend", gui.map_friend())
    put("menu_0", "noFriend", gui.no_friend())
    for n in range(4):
        put("menu_0", "bot%d" % (n + 1), gui.bot_face(n))
    put("menu_0", "portal", gui.portal())
    put("menu_0", "tick_true", icons.tick(True))
    put("menu_0", "tick_false", icons.tick(False))
    for kind in ("sound", "music"):
        put("menu_0", kind + "_on", icons.toggle_icon(kind, True))
        put("menu_0", kind + "_off", icons.toggle_icon(kind, False))
    put("menu_0", "boosters_background", board.round_plate(160, 0xFFF6E0))
    put("menu_0", "boosters_counter", board.round_plate(56, BUTTON["red"]))
    put("menu_0", "booster_sun", board.soft_circle(200, "s"))
    put("menu_0", "logo", gui.logo())

    # menu_1: window pictures and the helpers.
    put("menu_1", "message_background", board.praise_band())
    put("menu_1", "warning_background", gui.badge())
    for name in helpers.LOOK:
        put("menu_1", "helper_%s_big" % name, helpers.big(name))
        put("menu_1", "helper_%s_little" % name, helpers.little(name))
        put("menu_1", "helper_%s_power" % name, helpers.power(name))
    put("menu_1", "helper_items", helpers.helper_items())
    put("menu_1", "helper_slot", helpers.slot())
    put("menu_1", "helper_slot_frame", helpers.slot_frame())
    put("menu_1", "lottery_close", boxes.closed())
    put("menu_1", "lottery_close_inactive", boxes.closed(greyed=True))
    put("menu_1", "sand_clock", decor.sand_clock())
    put("menu_1", "win_decor_1", decor.trophy())
    put("menu_1", "lose_decor_1", decor.sad_heart())
    put("menu_1", "shop_decor_1", decor.coin_pile())
    put("menu_1", "shop_decor_2", decor.bars_pile())
    put("menu_1", "daily_decor_1", decor.gift())
    put("menu_1", "daily_decor_2", decor.calendar())
    put("menu_1", "social_decor_1", decor.friends())
    put("menu_1", "social_decor_2", decor.envelope())
    put("menu_1", "lottery_decor_1", decor.key_chest())
    put("menu_1", "settings_decor_1", decor.gear_pair())
    put("menu_1", "locations_decor_1", decor.map_pin())
    put("menu_1", "locations_decor_2", decor.compass())
    put("textures", "background_menu", decor.menu_background())

    # items: the board, its heads-up plates, and the particle and effect pictures.
    put("items", "tile", board.tile(False))
    put("items", "tile_second", board.tile(True))
    put("items", "frame_line", board.frame_line())
    put("items", "blocker", board.wooden_box())
    put("items", "nailed", board.glass_ball())
    put("items", "frozen", board.ice())
    put("items", "spoiled_sound", board.spoiled())
    put("items", "bubble", board.bubble())
    put("items", "background", board.fence())
    put("items", "boxes_panel", board.plate(760, 200))
    put("items", "background_scores", board.plate(320, 130))
    put("items", "background_steps", board.round_plate(230))
    put("items", "task", board.task_plate())
    for name, text in task_boxes.frames():
        put("items", name, text)
    put("items", "gloss", board.gloss())
    put("items", "sun", board.glow())
    put("items", "link", board.chain_link())
    put("items", "wall_temporary", board.wall(False))
    put("items", "wall_eternal", board.wall(True))
    put("items", "wall_temporary_cross", board.wall_cross(False))
    put("items", "wall_eternal_cross", board.wall_cross(True))
    put("items", "bridge", board.bridge())
    put("items", "river_sound", board.river())
    put("items", "river_chain", board.river(chain=True))
    put("items", "escalator_sound", board.escalator())
    put("items", "escalator_chain", board.escalator(chain=True))
    put("items", "boat", board.boat())
    put("items", "cursor", board.cursor())
    put("items", "grad", board.gauge_fill())
    put("items", "bgr", board.gauge_back())
    put("items", "cloud", board.cloud())
    put("items", "wood", board.splinter())
    put("items", "glass", board.shard())
    put("items", "blaze", board.blaze())
    put("items", "coin", icons.coin(64))
    put("items", "money", board.money())
    put("items", "circle", board.soft_circle(64))
    put("items", "spark", board.spark())
    put("items", "fire", board.fire())
    put("items", "ice_sound", board.ice_chip())
    put("items", "shadow", board.shadow())
    put("items", "star_active", board.effect_star(True))
    put("items", "star_inactive", board.effect_star(False))
    put("items", "key_holder", icons.key_holder())
    put("items", "bag_with_coins", icons.coin_bag())
    put("items", "coins_heap", icons.coins_heap())

    # animations and paint: the helpers' coloured items.
    for colour in PIECE:
        put("animations", colour + "_balloon", board.balloon(colour))
        put("paint", colour + "_paint", board.paint(colour))
    return out


def main():
    written = 0
    for atlas, name, text in pictures():
        folder = os.path.join(HERE, atlas)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(text)
        written += 1
    print("wrote %d pictures" % written)


if __name__ == "__main__":
    main()
