/*
 * Holds compile-time text constants only, with no state, no functions and no order of use. Each
 * one is a view of a string literal, so its characters live as long as the program, and comparing
 * two views compares their characters, not their addresses. Identifier and text are independent:
 * the compiler follows a renamed identifier, but a changed text silently stops matching the data
 * that carries the old one. Some texts occur under two identifiers in different groups, so a text
 * alone does not always tell which group it came from.
 */
#pragma once

#include <string_view>

// The board's vocabulary. These texts are data: level files carry them, textures and
// sounds are looked up by them and stored kinds are compared against them, so each
// value is used exactly as written ("spoiled_sound" is a blocker kind, not a sound).
struct Names {
    // Colours; the colour id is the position in this list, from 1.
    static constexpr std::string_view BLUE = "blue";
    static constexpr std::string_view GREEN = "green";
    static constexpr std::string_view RED = "red";
    static constexpr std::string_view YELLOW = "yellow";
    // Fifth in the list, so its colour id is 5, as blue is 1 and red is 3. Inserting or reordering
    // colours would shift the ids of those after the change.
    static constexpr std::string_view PURPLE = "purple";

    // The balloon texts from here on are the colour's text plus "_balloon", in the same order as
    // the colours. They are written out separately, so a changed colour text has to be changed
    // here too.
    static constexpr std::string_view BLUE_BALLOON = "blue_balloon";
    static constexpr std::string_view GREEN_BALLOON = "green_balloon";
    static constexpr std::string_view RED_BALLOON = "red_balloon";
    static constexpr std::string_view YELLOW_BALLOON = "yellow_balloon";
    static constexpr std::string_view PURPLE_BALLOON = "purple_balloon";

    // Item kinds.
    static constexpr std::string_view PIECE = "piece";
    static constexpr std::string_view BALLOON = "balloon";
    static constexpr std::string_view PAINT = "paint";
    static constexpr std::string_view DEAD = "dead";
    // A real five-letter word, not a zero-length text: a view for which empty() is true does not
    // equal it.
    static constexpr std::string_view EMPTY = "empty";

    // Obstacle codes and blocker kinds.
    static constexpr std::string_view DEFAULT = "default";
    static constexpr std::string_view BLOCKER = "blocker";
    static constexpr std::string_view FROZEN = "frozen";
    static constexpr std::string_view NAILED = "nailed";
    static constexpr std::string_view SPOILED = "spoiled_sound";
    static constexpr std::string_view WALL = "wall";

    // Tiles, tracks and their images.
    static constexpr std::string_view TILE = "tile";
    static constexpr std::string_view TILE_SECOND = "tile_second";
    // Carries the "_sound" ending while the chain below is "river_chain", so the chain's text
    // cannot be built by appending to this one. The escalator pair differs in the same way.
    static constexpr std::string_view RIVER = "river_sound";
    static constexpr std::string_view RIVER_CHAIN = "river_chain";
    static constexpr std::string_view ESCALATOR = "escalator_sound";
    static constexpr std::string_view ESCALATOR_CHAIN = "escalator_chain";
    static constexpr std::string_view BOAT = "boat";
    static constexpr std::string_view ACTIVE = "active";
    // Contains "active" as its ending, so a substring search for ACTIVE would also hit this one;
    // compare whole texts.
    static constexpr std::string_view INACTIVE = "inactive";

    // Walls.
    static constexpr std::string_view WALL_TEMPORARY = "wall_temporary";
    static constexpr std::string_view WALL_ETERNAL = "wall_eternal";
    // The two cross texts are the plain wall texts plus "_cross", so a prefix test for a plain
    // wall also accepts its cross.
    static constexpr std::string_view WALL_TEMPORARY_CROSS = "wall_temporary_cross";
    static constexpr std::string_view WALL_ETERNAL_CROSS = "wall_eternal_cross";
    static constexpr std::string_view BRIDGE = "bridge";
    static constexpr std::string_view INVISIBLE = "invisible";

    // Direction names: the words are joined by a blank.
    static constexpr std::string_view UP = "up";
    // In the diagonals the vertical word comes first, with exactly one blank: "left up" or
    // "up_left" would not match. "up" is also a prefix of "up left", so only a whole comparison
    // tells them apart.
    static constexpr std::string_view UP_LEFT = "up left";
    static constexpr std::string_view UP_RIGHT = "up right";
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view DOWN = "down";
    static constexpr std::string_view DOWN_LEFT = "down left";
    static constexpr std::string_view DOWN_RIGHT = "down right";

    // Refill difficulty.
    static constexpr std::string_view EASY = "easy";
    static constexpr std::string_view NORMAL = "normal";
    // Joined by a blank, not an underscore, like the direction names.
    static constexpr std::string_view HALF_HEAVY = "half heavy";
    static constexpr std::string_view HEAVY = "heavy";

    // Booster kinds and the textures of locked boosters.
    static constexpr std::string_view ROCKET = "rocket_sound";
    // Built on the bare word, not on the kind: appending "_inactive" to ROCKET would give
    // "rocket_sound_inactive", which is no text in this list.
    static constexpr std::string_view ROCKET_INACTIVE = "rocket_inactive";
    // The same text as DYNAMITE_SOUND below, so one value serves as both booster kind and sound.
    // The rainbow bomb and the mixer share theirs likewise, and changing one of a pair splits it.
    static constexpr std::string_view DYNAMITE = "dynamite_sound";
    static constexpr std::string_view DYNAMITE_INACTIVE = "dynamite_inactive";
    // Has no "_sound" ending, unlike the other booster kinds; the magnet's sounds have two texts
    // of their own, for sparks and blast.
    static constexpr std::string_view MAGNET = "magnet";
    static constexpr std::string_view MAGNET_INACTIVE = "magnet_inactive";
    static constexpr std::string_view RAINBOW_BOMB = "rainbow_bomb_sound";
    static constexpr std::string_view RAINBOW_BOMB_INACTIVE = "rainbow_bomb_inactive";
    static constexpr std::string_view MIXER = "mixer_sound";
    static constexpr std::string_view MIXER_INACTIVE = "mixer_inactive";
    static constexpr std::string_view LOCK = "lock";

    // Animal helpers.
    static constexpr std::string_view DOG = "dog";
    static constexpr std::string_view TURTLE = "turtle";
    static constexpr std::string_view RACCOON = "raccoon";

    // Sounds.
    static constexpr std::string_view CHAIN_SOUND = "chain_sound";
    static constexpr std::string_view DYNAMITE_SOUND = "dynamite_sound";
    static constexpr std::string_view MAGNET_SPARKS_SOUND = "magnet_sparks_sound";
    static constexpr std::string_view MAGNET_BLAST_SOUND = "magnet_blast_sound";
    static constexpr std::string_view RAINBOW_BOMB_SOUND = "rainbow_bomb_sound";
    static constexpr std::string_view MIXER_SOUND = "mixer_sound";
    static constexpr std::string_view WOODEN_BOX_SOUND = "wooden_box_sound";
    static constexpr std::string_view ICE_SOUND = "ice_sound";
    static constexpr std::string_view GLASS_BALL_SOUND = "glass_ball_sound";
    static constexpr std::string_view WOODEN_WALL_SOUND = "wooden_wall_sound";
    static constexpr std::string_view BALLOON_POP_SOUND = "balloon_pop_sound";
    static constexpr std::string_view BALLOON_HIT_SOUND = "balloon_hit_sound";
    static constexpr std::string_view BALLOON_MOVING_SOUND = "balloon_moving_sound";
    static constexpr std::string_view JUMPING_BOX_SOUND = "jumping_box_sound";
    static constexpr std::string_view ROCKET_MOVING_SOUND = "rocket_moving_sound";
    static constexpr std::string_view WINNER_FANFARES_SOUND = "winner_fanfares_sound";
    // WIN_Level::kLoseSound spells the same text on its own, so a change here does not reach it.
    static constexpr std::string_view LOSE_SOUND = "lose_sound";
    static constexpr std::string_view DOG_SOUND = "dog_sound";
    static constexpr std::string_view TURTLE_SOUND = "turtle_sound";
    static constexpr std::string_view RACCOON_SOUND = "raccoon_sound";

    // Music.
    static constexpr std::string_view MUSIC_IN_LEVEL = "music_in_level";
    static constexpr std::string_view MUSIC_WIN = "music_win";
    static constexpr std::string_view MUSIC_IN_MAIN_SCREEN = "music_in_main_screen";
    // A non-empty text, so silence is recognised by comparing with this value and not by testing
    // for an empty one.
    static constexpr std::string_view NO_MUSIC = "no music";

    // Textures of the board and its surroundings.
    static constexpr std::string_view BACKGROUND = "background";
    static constexpr std::string_view BOXES_PANEL = "boxes_panel";
    static constexpr std::string_view TASK = "task";
    static constexpr std::string_view GLOSS = "gloss";
    static constexpr std::string_view STAR_INACTIVE = "star_inactive";
    static constexpr std::string_view STAR_ACTIVE = "star_active";
    static constexpr std::string_view BUTTON_SETTINGS = "button_settings";
    static constexpr std::string_view BACKGROUND_WIDGET = "background_widget";
    static constexpr std::string_view BACKGROUND_SCORES = "background_scores";
    static constexpr std::string_view BACKGROUND_STEPS = "background_steps";
    static constexpr std::string_view STEPS = "steps";
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view MONEY = "money";

    // Screen name of the booster-purchase window.
    static constexpr std::string_view BOOSTERS = "boosters";
};
