// The names that several built-in scenes share with one another, with the scene documents and
// with the content files. Each identifier says what kind of thing it names (a flag, a variable, a
// saved value, an entity ...), so that two things of one text but different kinds, such as the
// flag `introDone` and the variable `introPlayed`, cannot be swapped. Names that belong to one
// scene stay in that scene's file.
#pragma once

namespace iPelmar::Scenes::Names {

// Scene keys: the screen names of the built-in scenes and the keys the start-scene action takes.
inline constexpr char KeyPicture01[] = "picture01";
inline constexpr char KeyPicture02[] = "picture02";
inline constexpr char KeyPicture03[] = "picture03";
inline constexpr char KeyPicture04[] = "picture04";
inline constexpr char KeyPicture05[] = "picture05";
inline constexpr char KeyPicture06[] = "picture06";
inline constexpr char KeyPicture07[] = "picture07";
inline constexpr char KeyPicture08[] = "picture08";
inline constexpr char KeyPicture09[] = "picture09";
inline constexpr char KeyPicture10[] = "picture10";
inline constexpr char KeyPicture11[] = "picture11";
inline constexpr char KeyPicture12[] = "picture12";
inline constexpr char KeyPicture13[] = "picture13";
inline constexpr char KeyPicture14[] = "picture14";
inline constexpr char KeyPicture15[] = "picture15";
inline constexpr char KeyPicture16[] = "picture16";
inline constexpr char KeyPicture17[] = "picture17";

// Scene documents the built-in scenes add or switch to.
inline constexpr char DocHudOverlay[] = "hudOverlay";
inline constexpr char DocMainMenu[] = "mainMenu";
inline constexpr char DocBonusScene[] = "bonusScene";
inline constexpr char DocGateScene[] = "gateScene";
inline constexpr char DocS01XmlScene01[] = "s01XmlScene01";

// The fourteen global flags (registered global, initially false): the channel to the overlay.
inline constexpr char FlagHudReset[] = "hudReset";
inline constexpr char FlagIntroDone[] = "introDone";
inline constexpr char FlagHubModeA[] = "hubModeA";
inline constexpr char FlagHubModeB[] = "hubModeB";
inline constexpr char FlagHudOptionA[] = "hudOptionA";
inline constexpr char FlagHudOptionB[] = "hudOptionB";
inline constexpr char FlagHubMarker[] = "hubMarker";
inline constexpr char FlagNextRequested[] = "nextRequested";
inline constexpr char FlagBackRequested[] = "backRequested";
inline constexpr char FlagHubRequested[] = "hubRequested";
inline constexpr char FlagTalkRequested[] = "talkRequested";
inline constexpr char FlagMenuRequested[] = "menuRequested";
inline constexpr char FlagRewardShown[] = "rewardShown";
inline constexpr char FlagRewardDone[] = "rewardDone";

// Global variables.
inline constexpr char GlobalVarIntroPlayed[] = "introPlayed";  // registered by 02 and 10
inline constexpr char GlobalVarSolvedGoal[] = "solvedGoal";    // registered only by a document

// Saved values: scene variables whose files are named after them.
inline constexpr char SavedChapterId[] = "chapterId";
inline constexpr char SavedPictureId[] = "pictureId";
inline constexpr char SavedMenuPage[] = "menuPage";
inline constexpr char SavedSolvedCount[] = "solvedCount";

// Recurring scene flags and variables (registered per scene, not global).
inline constexpr char FlagIdleEnabled[] = "idleEnabled";
inline constexpr char FlagInputEnabled[] = "inputEnabled";
inline constexpr char FlagLeaveNow[] = "leaveNow";
inline constexpr char FlagSpareFlag[] = "spareFlag";
inline constexpr char VarPhraseIndex[] = "phraseIndex";
inline constexpr char VarLeaveDirection[] = "leaveDirection";

// Shared entities.
inline constexpr char EntityMascot[] = "mascot";
inline constexpr char EntityBackground[] = "background";
inline constexpr char EntityMascotSpot[] = "mascotSpot";
inline constexpr char EntityBuddy[] = "buddy";
inline constexpr char EntityGateKeeper[] = "gateKeeper";
inline constexpr char EntityDoorway[] = "doorway";
inline constexpr char EntityPropLeft[] = "propLeft";
inline constexpr char EntityPropRight[] = "propRight";
inline constexpr char EntityPropLow[] = "propLow";
inline constexpr char EntityPropA[] = "propA";
inline constexpr char EntityPropB[] = "propB";

// Shared triggers.
inline constexpr char TriggerSceneStart[] = "sceneStart";
inline constexpr char TriggerOnTalkRequest[] = "onTalkRequest";
inline constexpr char TriggerOnOverlayRequest[] = "onOverlayRequest";
inline constexpr char TriggerOnMascotTouch[] = "onMascotTouch";
inline constexpr char TriggerOnNextHub[] = "onNextHub";
inline constexpr char TriggerOnBackHub[] = "onBackHub";
inline constexpr char TriggerOnNextRequest[] = "onNextRequest";
inline constexpr char TriggerOnBackRequest[] = "onBackRequest";
inline constexpr char TriggerOnLeave[] = "onLeave";
inline constexpr char TriggerInputEnabledLoop[] = "inputEnabled";  // 02's and 10's idle loop
inline constexpr char TriggerMascotIdleLoop[] = "mascotIdleLoop";
inline constexpr char TriggerIdleChatter[] = "idleChatter";

// Condition slots.
inline constexpr char SlotA[] = "condA";
inline constexpr char SlotB[] = "condB";
inline constexpr char SlotC[] = "condC";
inline constexpr char SlotD[] = "condD";

// The guide's sheets and the animations they carry (a sheet's document is named after its
// animation).
inline constexpr char SheetMascotIdle[] = "mascotSheet1";
inline constexpr char SheetMascotTalk[] = "mascotSheet2";
inline constexpr char SheetMascotHop[] = "mascotSheet3";
inline constexpr char SheetMascotRest[] = "sharedSheet01";
inline constexpr char AnimMascotIdle[] = "mascotIdle";
inline constexpr char AnimMascotTalk[] = "mascotTalk";
inline constexpr char AnimMascotHop[] = "mascotHop";
inline constexpr char AnimMascotRest[] = "mascotRest";
// The second figure of 01 and 09.
inline constexpr char SheetSharedAnim05[] = "sharedSheet02";
inline constexpr char SheetSharedAnim06[] = "sharedSheet03";
inline constexpr char SheetSharedAnim07[] = "sharedSheet04";
inline constexpr char AnimShared05[] = "sharedAnim05";
inline constexpr char AnimShared06[] = "sharedAnim06";
inline constexpr char AnimShared07[] = "sharedAnim07";

// Atlases several scenes share, and their frames.
inline constexpr char AtlasShared06[] = "sharedAtlas06";
inline constexpr char AtlasShared07[] = "sharedAtlas07";
inline constexpr char AtlasShared08[] = "sharedAtlas08";
inline constexpr char AtlasBackdrop[] = "backdropSheet";
inline constexpr char AtlasBackdrop04[] = "backdropSheet04";
inline constexpr char AtlasPropsA[] = "propsSheetA";
inline constexpr char AtlasPropsB[] = "propsSheetB";
inline constexpr char AtlasPropsC[] = "propsSheetC";
inline constexpr char FrameBlankImage[] = "blankImage";
inline constexpr char FramePropLeftImage[] = "propLeftImage";
inline constexpr char FramePropRightImage[] = "propRightImage";
inline constexpr char FramePropLowImage[] = "propLowImage";
inline constexpr char FramePropAImage[] = "propAImage";
inline constexpr char FramePropBImage[] = "propBImage";
inline constexpr char FrameKeeperPose[] = "keeperPose";
// The `pic` family of frame names are whole numbers: `pic0` is "0" ... `pic13` is "13".
inline constexpr char FramePic0[] = "0";
inline constexpr char FramePic1[] = "1";
inline constexpr char FramePic2[] = "2";
inline constexpr char FramePic3[] = "3";
inline constexpr char FramePic4[] = "4";
inline constexpr char FramePic5[] = "5";
inline constexpr char FramePic6[] = "6";
inline constexpr char FramePic7[] = "7";
inline constexpr char FramePic8[] = "8";
inline constexpr char FramePic9[] = "9";
inline constexpr char FramePic10[] = "10";
inline constexpr char FramePic11[] = "11";
inline constexpr char FramePic12[] = "12";
inline constexpr char FramePic13[] = "13";

// Lines several scenes share.
inline constexpr char SoundLineBye1[] = "lineBye1";
inline constexpr char SoundLineBye2[] = "lineBye2";
inline constexpr char SoundLineBye3[] = "lineBye3";
inline constexpr char SoundLineBye4[] = "lineBye4";
inline constexpr char SoundLineBye5[] = "lineBye5";
inline constexpr char SoundLineHintLong[] = "lineHintLong";
inline constexpr char SoundLineWelcome[] = "lineWelcome";
inline constexpr char SoundLineGo[] = "lineGo";
inline constexpr char SoundLineSpare[] = "lineSpare";
inline constexpr char SoundLineHint[] = "lineHint";
inline constexpr char SoundLineIntro04[] = "lineIntro04";
inline constexpr char SoundLineExtra[] = "lineExtra";
inline constexpr char SoundLineHint04[] = "lineHint04";
inline constexpr char SoundLineWellDone[] = "lineWellDone";

// Songs several scenes share.
inline constexpr char Song02[] = "song02";
inline constexpr char Song04[] = "song04";
inline constexpr char SongShared03[] = "sharedSong03";

}  // namespace iPelmar::Scenes::Names
