// The options window and its rows.
#include "core/start_script.h"

namespace plectrum {

void StartScript::GlobalMenuWindow(int) {}
void StartScript::ChangeNumOfHands() {}
void StartScript::OnOffAttackMode() {}
void StartScript::ChangeStartAttack() {}
void StartScript::ChangeAttackStep() {}
void StartScript::ChangeReleaseStep() {}
void StartScript::ResetAttackAndRelease() {}
void StartScript::ChangeNoteId() {}
void StartScript::ChangeStartString1() {}
void StartScript::ChangeStartString2() {}
void StartScript::ChangeStartString3() {}
void StartScript::ChangeStartString4() {}
void StartScript::ChangeStartString5() {}
void StartScript::ChangeStartString6() {}
void StartScript::ResetAllStrings() {}
void StartScript::ResetAllGroups() {}

}  // namespace plectrum
