// Chapter 1's progress names and hint prerequisites, in one place.
//
// The list runs in the order in which the steps become available in play,
// room by room as the story visits them:
//  - a room's opening step comes before the steps that block that room;
//  - a step comes before the steps it unlocks (a close-up opened, an object
//    given input, a puzzle made playable);
//  - each get comes before the use or replacement of its item, so that the
//    chapter load adds an item to the bar before it takes it away again
//    (a compound item's product comes after the step that hands over the
//    compound item, and a product of a product after both);
//  - a use step's parts that other parts override come after them (the
//    replay draws the later state last).
// The hint takes the first pending step of the list at a place, so the
// story order is also the order in which the hint offers them.
#include <string>
#include <vector>

#include "game/levels/level1/level1.h"
#include "game/shared/hubs.h"

namespace game {

namespace {

const std::vector<std::string>& ProgressNames() {
  static const std::vector<std::string> names = {
      // ---- doctor's study: the intro, the hunter and the hanger ----
      // The hanger first, the blows with it, the third blow ends the fight
      // and opens the close-ups; the tutorial question follows the defeat.
      "beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2", "clk_hanger", "tutor_enable", "tutor_2",
      // ---- study close-ups: the item chain ----
      // The cane on the closet door is first (tutor_3 at that close-up's
      // first opening); the card register opens with its tutorial and the
      // cane's use needs it opened; the cane knocks down the cup, the cup
      // frees the ring and the cypher, the cypher starts the puzzle.
      "tutor_3", "get_cane", "tutor_1", "opn_cardregister", "tutor_4", "use_cane", "get_hygeacup", "use_hygeacup",
      "get_goldenring", "get_cardregistercypher", "use_cardregistercypher", "tutor_13", "tutor_12",
      // ---- card register puzzle, then the folder ----
      "win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "tutor_8",
      // ---- folder (compound item): the closet key and the pencil ----
      // Handed over by get_folder; its products before their uses.
      "tutor_9", "clk_opencase", "get_closetroom", "get_pencil",
      // ---- study: the closet opens the way into the debris scene ----
      "use_closetroom", "clk_closetroom", "tutor_5",
      // ---- debris scene (entered from the study) ----
      // Its tutorials at the first entry and at stage 2; the six in-scene
      // uses in the chain's order (each unlocks the next item).
      "tutor_6", "tutor_7", "tutor_17", "use_hoglove", "use_hoknife", "use_hoamulet", "use_hobandage", "use_hozip",
      "use_hobottle", "win_debris",
      // ---- study: the doctor's dialog, then the chase ----
      "opn_doctorstudyafterho", "opn_pursuit", "win_pursuit",

      // ---- street before the home (opened on the map by win_pursuit) ----
      // The coin from the house door opens the concierge's window, whose
      // magnet key opens the house door.
      "opn_nearhome", "get_coin", "use_coin", "clk_coinciergewindow", "get_magnetkey", "use_magnetkey",
      // ---- living room: first visit; the snow ball lies free on the bureau ----
      "opn_apartmentlivingroom", "tutor_10", "get_snowball",
      // ---- street: the window's box, the car, the clock's glass ----
      // The snow ball's place takes input once the window is open; the box
      // holds the silver snake and the pin; the pin opens the compartment
      // with the first-aid kit (antiseptic and pills).
      "use_snowball", "get_silversnake", "get_pin", "use_pin", "clk_openfirstaidkit", "get_cleanhanky",
      "get_antiseptic", "get_sleepingpills", "get_woodenring", "clk_openglass",
      // ---- living room: two cures, the bookshelf puzzle, the bureau's box ----
      // The wooden ring makes the puzzle's gate; its win frees the bronze
      // snake and the first clock hand; both snakes open the box with the
      // valerian and the letter A.
      "use_cleanhanky", "use_antiseptic", "use_woodenring", "win_bookshelf", "get_bronzesnake", "get_clockhand1",
      "use_silversnake", "use_bronzesnake", "get_valeriansolution", "get_lettera",
      // ---- living room: the last cure; the cat leaves the shard, a page and a hand ----
      "use_valeriansolution", "get_shard", "get_magicpagepiece1", "get_clockhand2",
      // ---- living room hallway: the shard opens the slipper ----
      // It holds what the street's clock and the bedroom's map need first.
      "use_shardhall", "get_clockhand3", "get_number12", "get_mappart",
      // ---- street: the clock's hands and puzzle, then the number and the memories ----
      // The hands need all three pieces; the puzzle yields the wheel; the
      // number twelve closes the clock until the memories minigame is won,
      // which reopens it with the horn and the second page.
      "use_clockhand", "win_clockatentrace", "get_wheel", "use_number12", "opn_memories", "win_memories",
      "opn_clockatentraceaftermg", "get_magicpagepiece2", "get_unicornhorn",
      // ---- living room bookshelf: the wheel (the bell first), the bedroom key ----
      "use_wheel", "get_bell", "get_bedroomkey", "use_bedroomkey", "clk_bedroomkey",
      // ---- bedroom (opened by the bedroom key's turn) ----
      // The diary lies free; on the wall map the map part comes before the
      // princess; the horn opens the box with the cabinet handle.
      "opn_bedroom", "get_diary", "use_mappart", "use_unicornhorn", "get_cabinethandle", "get_crystalshoeheel",
      "get_crystaltie",
      // ---- diary (compound item, from the bed): the letter A gives the broom amulet and page 3 ----
      "use_lettera", "get_broomamulet", "get_magicpagepiece3",
      // ---- living room hallway: the stand (shoe horn), its toolbox, the kitchen door ----
      // The broom amulet's place takes drops only once the stand is open.
      "use_cabinethandle", "get_shoehorn", "use_broomamulet", "get_hairdryer", "use_shoehorn",
      // ---- bedroom wardrobe: the pencil (from the folder) opens the scene with the purse ----
      "use_pencil", "tutor_19", "tutor_18", "win_inwardrobe",
      // ---- purse (compound item): the shard's second use gives the gem and the hint letter ----
      "use_shardpurse", "get_gem", "get_hintletter",
      // ---- living room hallway: the hint letter and the parcel's code ----
      // The third wheel is turned twice (steps 3 and 4).
      "use_hintletter", "clk_parcelcode1", "clk_parcelcode2", "clk_parcelcode3", "clk_parcelcode4",
      "get_cinderellafigurine", "get_line",
      // ---- kitchen (opened by the shoe horn) ----
      // The sink's first click before the hook's use there; the toy gun
      // any time; the hair dryer starts the ice puzzle, whose win opens the
      // fridge scene with the hook.
      "opn_kitchen", "clk_sinkfirst", "get_toygun", "use_hairdryer", "win_fridgedoor", "win_infridge",
      // ---- line (compound item): the hook gives the lace-and-hook ----
      "use_hook", "get_laceandhook",
      // ---- kitchen sink: the lace-and-hook pulls out the pumpkin branch (kept for the stick) ----
      "use_laceandhookkitchen", "get_pumpkinbranch",
      // ---- street: the toy gun frees the eastern princess ----
      "use_toygun", "get_easternprincess",
      // ---- bedroom: the pumpkin branch, the wall map puzzle and its figurines ----
      // The princess makes the puzzle playable; its win opens the niche.
      "use_pumpkinbranch", "get_crystalshoetip", "use_easternprincess", "win_wallmap", "get_evilqueenfigurine",
      "get_huntsmanfigurine",
      // ---- living room: the huntsman video blocks the street; the stash; the crystal shoe ----
      // Every street step is behind this point. The shoe box holds the
      // crystal shoe and page 4, whose take starts the teleport.
      "opn_apartmenthuntsman", "use_evilqueenfigurine", "use_huntsmanfigurine", "use_cinderellafigurine",
      "use_crystalshoetip", "use_crystalshoeheel", "use_crystaltie", "get_crystalshoe", "get_magicpagepiece4",

      // ---- castle grounds (opened by the teleport; the home rooms blocked) ----
      // Arrival and the bridge video; the gnome close-up's first opening
      // before its uses; the stick, made a fishing rod in the inventory.
      "opn_nearcastle", "clk_nearcastlefirst", "opn_gnome", "get_stick",
      // ---- stick (compound item): the lace-and-hook gives the fishing rod ----
      "use_laceandhookstick", "get_fishingrod",
      // ---- castle grounds pond: the fishing rod ----
      "use_fishingrod",
      // ---- castle gate (opened at its first entry): the coals ----
      "opn_castlegate", "get_coals",
      // ---- castle grounds: the coals wake the salamander, which opens the tree hollow ----
      "use_coals", "get_salamander", "use_salamander",
      // ---- tree-hollow scene: its three tools in the scene's order ----
      "use_holvl1rag", "use_holvl1hammer", "use_holvl1seed", "win_intohollow",
      // ---- secret parcel (compound item, the scene's reward): the gnome hat and the golden bone ----
      "clk_unwrapparcel", "get_gnomehat", "get_goldenbone",
      // ---- castle grounds gnome: the hat gives the broken scoop net ----
      "use_gnomehat", "get_brokenscoopnet",
      // ---- castle gate: the golden bone opens the way to the entrance hall ----
      "use_goldenbone",
      // ---- entrance hall: first entry; the apple, the first ring, the scales ----
      // The scale pieces lie free in the aquarium.
      "opn_entrancehall", "opn_princessstatuette", "get_apple", "use_goldenring", "clk_assemblingscales1",
      "clk_assemblingscales2", "clk_assemblingscales3", "clk_assemblingscales4", "clk_assemblingscales5",
      "get_scales",
      // ---- castle gate snake: the scales and the apple open its mouth ----
      "use_scales", "use_apple", "get_sharpfang",
      // ---- entrance hall couch: the fang into the wooden wolf ----
      "clk_sharpfang", "use_sharpfang", "get_woodenwolf",
      // ---- castle grounds gnome: the wolf gives the bracelet ----
      "use_woodenwolf", "get_bracelet",
      // ---- entrance hall statuette: the bracelet opens hand 2 (the flower, then mosaic part 1) ----
      "use_bracelet", "get_flower", "get_mosaicpart1",
      // ---- castle grounds summerhouse: the flower opens it (lion head, scissors) ----
      "use_flower", "get_lionhead", "get_scissors",
      // ---- entrance hall couch: the lion head frees the note ----
      "use_lionhead", "get_note",
      // ---- note (compound item): bean wrapping, mosaic part 2, silver ring ----
      "clk_unwrapnote", "get_beanwrapping", "get_mosaicpart2", "get_silverring",
      // ---- entrance hall statuette: the second ring opens hand 1 (the yarn spindle, then the medallion) ----
      "use_silverring", "get_yarnspindle", "get_heartmedallion",
      // ---- broken scoop net (compound item): two tools, the knot puzzle ----
      "opn_brokenscoopnet", "use_scissors", "use_yarnspindle", "win_brokenscoopnet", "get_scoopnet",
      // ---- castle gate bird: the bean wrapping, the nestling ----
      "use_beanwrapping", "get_nestling",
      // ---- castle grounds summerhouse: the nestling; the jug, mosaic part 3 ----
      "use_nestling", "get_jug", "get_mosaicpart3",
      // ---- entrance hall aquarium: jug and scoop net catch the fish ----
      "use_jug", "use_scoopnet", "get_yingyangfish",
      // ---- entrance hall couch: the three mosaic parts give the wings ----
      "use_mosaicpart", "get_wings",
      // ---- castle grounds pond: the fish gives the ruby heart ----
      "use_yingyangfish", "get_rubyheart",
      // ---- heart medallion (compound item): the ruby heart before the wings; the gem ----
      "use_rubyheart", "use_wings", "use_gem", "get_lovesymbol",
      // ---- castle grounds summerhouse: the love symbol gives the figurine ----
      "use_lovesymbol", "get_gnomegirlfigurine",
      // ---- castle grounds gnome: the figurine frees the magnet and the hammer ----
      "use_gnomegirlfigurine", "get_magnet", "get_gnomehammer",
      // ---- entrance hall aquarium: the magnet opens the winged-key minigame ----
      "use_magnet", "opn_key", "win_key", "get_wingedkey",
      // ---- entrance hall: the winged key opens the hall, the outro ----
      "use_wingedkey", "opn_eventhall",

      // ---- tutorials the interface shows whenever their moment comes ----
      // A notice (tutor_11, tutor_15), the first bonus flower (tutor_14) and
      // the map button (tutor_16): at no fixed step of the story, so last.
      // The tutorial skip marks all nineteen.
      "tutor_11", "tutor_14", "tutor_15", "tutor_16"};
  return names;
}

}  // namespace

void Level1ProgressLists(GameHub& g) {
  g.progress_names = ProgressNames();
  // A step offered only once another is done: the conditions its own drop
  // or click tests, puzzles whose gate appears with a step, and steps that
  // wait for a step the hint cannot point at (no record of its own).
  g.progress_blockeduse = {
      {"clk_folder1", "win_cardregister"},
      {"get_scoopnet", "win_brokenscoopnet"},
      {"get_stick", "clk_nearcastlefirst"},
      {"use_snowball", "clk_coinciergewindow"},
      {"win_clockatentrace", "use_clockhand"},
      {"win_memories", "use_number12"},
      {"win_bookshelf", "use_woodenring"},
      {"use_broomamulet", "use_cabinethandle"},
      {"use_easternprincess", "use_mappart"},
      {"win_wallmap", "use_easternprincess"},
      {"win_inwardrobe", "use_pencil"},
      {"win_fridgedoor", "use_hairdryer"},
      {"win_infridge", "win_fridgedoor"},
      {"win_debris", "clk_closetroom"},
      {"win_intohollow", "use_salamander"},
      {"win_key", "use_magnet"},
      {"use_gnomehat", "opn_gnome"},
      {"use_woodenwolf", "opn_gnome"},
      {"use_nestling", "use_flower"},
      {"use_lovesymbol", "use_flower"},
      {"use_wings", "use_rubyheart"},
  };
  // A use step whose item is not handed over by "get_" + its rest.
  g.progress_multyuse = {
      {"use_hook", "win_infridge"},
      {"use_shardpurse", "get_shard"},
      {"use_laceandhookstick", "get_laceandhook"},
      {"use_shardhall", "get_shard"},
      {"use_laceandhookkitchen", "get_laceandhook"},
      // The debris scene's items are found in the scene: the gate opens the
      // first, each use unlocks the next.
      {"use_hoglove", "clk_closetroom"},
      {"use_hoknife", "use_hoglove"},
      {"use_hoamulet", "use_hoknife"},
      {"use_hobandage", "use_hoamulet"},
      {"use_hozip", "use_hobandage"},
      {"use_hobottle", "use_hozip"},
      // The tree hollow's tools lie in the scene, open once the salamander is in.
      {"use_holvl1rag", "use_salamander"},
      {"use_holvl1hammer", "use_salamander"},
      {"use_holvl1seed", "use_salamander"},
  };
  // Items collected in pieces "get_<rest>1" .. "get_<rest><N>".
  g.progress_multyobj = {
      {"use_clockhand", 3},
      {"use_mosaicpart", 3},
  };
}

}  // namespace game
