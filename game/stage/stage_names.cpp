/*
 * Holds the play order as a fixed table of template names. The place in the table is what counts,
 * not the digits in a name: entry 0 is easy_stage20, entry 2 is s_easy_stage3 and entry 5 is
 * s_easy_stage_r0.
 */
#include "game/stage/stage_manager.h"

namespace tumble {

// The table is built on the first call and shared by later ones; being static, it outlives the
// call, so the returned reference stays valid. Take care when editing it: a name inserted or
// removed shifts all entries after it by one, while a player's progress is stored as a plain
// number. A catalogue filled in this order would then resume at a different stage. Adding at the
// end leaves the earlier positions alone, though it lengthens the repeating part that
// getLoadStageID works out from the catalogue's size.
const std::vector<std::string>& StageManager::nameList() {
    static const std::vector<std::string> names = {
        "easy_stage20", "easy_stage0", "s_easy_stage3", "s_easy_stage_r1", "s_easy_stage2", "s_easy_stage_r0",
        "s_easy_stage_r3", "s_easy_stage1", "s_easy_stage_r2", "s_easy_stage4",
        "s_easy_stage5", "s_easy_stage_r11", "s_easy_stage_r6", "s_easy_stage8", "s_easy_stage12",
        "s_easy_stage_r5", "s_easy_stage11", "s_easy_stage_r13", "s_easy_stage_r8", "s_easy_stage14",
        "s_easy_stage7", "s_easy_stage10", "s_easy_stage_r12", "s_easy_stage9", "s_easy_stage_r15",
        "s_easy_stage6", "s_easy_stage_r14", "s_easy_stage_r4", "s_easy_stage_r10", "s_easy_stage_r7",
        "s_easy_stage13", "s_easy_stage_r9", "s_easy_stage15", "easy_stage2", "easy_stage3", "stage34", "stage42",
        "stage117", "easy_stage4", "stage72",
        "easy_stage5", "stage76", "easy_stage10", "stage80", "stage126", "easy_stage6", "stage82", "easy_stage7",
        "stage81", "stage111",
        "stage1", "stage73", "stage121", "easy_stage8", "stage35", "stage91", "stage39", "stage125", "stage33",
        "stage101",
        "stage74", "easy_stage17", "stage44", "stage54", "stage124", "stage79", "stage75", "stage83", "stage40",
        "stage92",
        "stage46", "stage50", "stage138", "easy_stage13", "stage84", "easy_stage11", "stage49", "stage90",
        "stage140", "easy_stage19",
        "stage36", "stage71", "stage110", "stage37", "stage137", "stage97", "stage135", "stage41", "stage100",
        "stage48",
        "stage127", "stage59", "stage134", "stage58", "stage86", "stage6", "stage96", "stage51", "stage47",
        "stage98",
        "stage3", "stage53", "stage77", "stage89", "stage66", "stage103", "stage64", "stage65", "stage55",
        "stage114",
        "stage109", "easy_stage9", "stage60", "stage87", "stage56", "stage78", "stage38", "stage107", "stage61",
        "stage123",
        "stage142", "stage88", "stage52", "stage113", "stage45", "stage68", "stage112", "stage85", "stage130",
        "stage62",
        "stage106", "stage10", "stage63", "stage116", "stage146", "stage95", "stage141", "stage69", "stage122",
        "stage131",
        "stage118", "stage57", "stage93", "stage67", "stage99", "stage102", "stage144", "stage132", "stage133",
        "stage120",
        "stage105", "easy_stage16", "stage70", "stage143", "stage145", "stage94", "stage136", "stage128",
        "stage108", "stage11",
        "stage115", "stage119", "stage104", "stage129", "stage139", "stage147",
    };
    return names;
}

}  // namespace tumble
