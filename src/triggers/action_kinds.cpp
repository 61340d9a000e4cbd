/*
 * Builds the one name table that the static registrations in the action files reach through
 * ActionKinds(). The names are all listed up front, while the classes behind them join during
 * static initialisation, in an order C++ leaves open between source files. A class built only in
 * code, such as AttachToHookAction, has no entry here.
 */
#include "triggers/action_kinds.h"

namespace iPelmar::Triggers {

KindTable<TriggerAction>& ActionKinds() {
    // Being local to the function, the table is constructed by the first call, so whichever
    // registration runs first finds it ready. At namespace scope it could still be unconstructed
    // then.
    static KindTable<TriggerAction> table({
        "AttachEntityAction",
        "ChangeDrawOrderAction",
        "ChangeOpacityAction",
        "ComponentSwitchAction",
        "ComponentVisibilityAction",
        "SetTriggerStateAction",
        "EntityEnabledAction",
        "EntityVisibilityAction",
        "ExitGameAction",
        "ScreenPropertyValuesAction",
        "HighlightAction",
        "GoToSceneAction",
        "LoadVariableAction",
        "ChangeVariableAction",
        "ChangeVariableByAnotherVariableAction",
        "PlaySongAction",
        "PlaySoundAction",
        "PlaySpriteAnimationAction",
        "SetAnimationFrameAction",
        "OpenUrlAction",
        "StartSceneAction",
        "TriggerCommentAction",
        "RotateAction",
        "SaveVariableAction",
        "SetSceneReadyAction",
        "SetLineDrawingFigureAction",
        "ClearPaintCanvasAction",
        "EmptyTriggerAction",
        "ScaleAction",
        "SetOriginAction",
        "SetPositionAction",
        "SetPositionToEntityAction",
        "SetSpriteTextureAction",
        "SetSpriteImageFromVariableAction",
        "StopSpriteAnimationAction",
        "StopSoundAction",
        "TranslateAction",
        "CurvePositionTweenAction",
        "ForceTriggerFireAction",
        "SetFlagValueAction",
        "WaitAction",
        "WaitFlagTrueAction",
        "FadeTintAction",
        "AddSceneAction",
    });
    return table;
}

}  // namespace iPelmar::Triggers
