/*
 * Describes the editor window as data: identifier constants, one ControlRow per control in
 * creation order, the DialogTemplate that wraps those rows, and the text of the four drop-down
 * lists. A window built from kEditorTemplate gets its controls from the rows. The lists get their
 * entries in array order, so a selected index is the value a record keeps. The static_asserts at
 * the end tie each list's length to the count in the value rules.
 */
#pragma once

#include "model/ValueRules.h"
#include "res/DialogTemplate.h"

#include <array>

// Template 102: the editor window, every control in creation order, and the entries its four
// drop-down lists receive when the window is created.
namespace zq::res {

namespace editor {
// Control identifiers used by the program.
inline constexpr int kOk = 1;
// The identifiers are not contiguous: 1005, 1010 to 1012, 1016 to 1019, 1023 and 1066 are given to
// no row below.
inline constexpr int kTrainList = 1001;
inline constexpr int kLoad = 1002;
inline constexpr int kNameJa = 1003;
inline constexpr int kNameEn = 1004;
inline constexpr int kSpeed = 1006;
inline constexpr int kFare = 1007;
inline constexpr int kCapacity = 1008;
// kCount names a label, not an edit. It and kCapacityLabel are the only labels that carry an
// identifier; all other labels use kNoId.
inline constexpr int kCount = 1009;
// The capacity, running-cost and price edits (rows 34, 38 and 39) lie inside the group box titled
// for this list, which spans x 140 to 230 and y 225 to 310. These are the three values a record
// keeps per car.
inline constexpr int kCarPosition = 1013;
inline constexpr int kRunningCost = 1014;
inline constexpr int kPrice = 1015;
inline constexpr int kDescription = 1020;
// These values do not pair an up-down with its edit. The pairing comes from creation order,
// because an up-down attaches to the control created just before it.
inline constexpr int kMinCarsUpDown = 1021;
inline constexpr int kMinCars = 1022;
inline constexpr int kMaxCarsUpDown = 1024;
inline constexpr int kMaxCars = 1025;
inline constexpr int kStandardCars = 1026;
inline constexpr int kStandardCarsUpDown = 1027;
// Each range holds seven consecutive identifiers, and the ranges touch: 1034 is followed by 1035,
// and 1041 by kFormation at 1042. More slots would need new starting values.
inline constexpr int kFirstImageNumber = 1028; // car slots 0..6: 1028..1034
inline constexpr int kFirstReversed = 1035;    // car slots 0..6: 1035..1041
inline constexpr int kFormation = 1042;
inline constexpr int kPattern = 1043;
inline constexpr int kLighting = 1044;
inline constexpr int kBody = 1045;
inline constexpr int kLight = 1046;
inline constexpr int kPatternUpDown = 1047;
// The selected entry's index is the record's trainType or company: 0 to 8 and 0 to 35 under the
// value rules.
inline constexpr int kType = 1048;
inline constexpr int kCompany = 1049;
inline constexpr int kReverseNumber = 1050;
inline constexpr int kImageFolder = 1051;
inline constexpr int kCapacityLabel = 1052;
inline constexpr int kTrainId = 1053;
inline constexpr int kNewTrain = 1054;
inline constexpr int kCopyTrain = 1055;
inline constexpr int kSave = 1056;
// The four sound edits are read-only, so their values change only through their up-downs or the
// program.
inline constexpr int kStartSound = 1057;
inline constexpr int kDriveSound = 1058;
inline constexpr int kHornSound = 1059;
inline constexpr int kBrakeSound = 1060;
inline constexpr int kStartSoundUpDown = 1061;
inline constexpr int kDriveSoundUpDown = 1062;
inline constexpr int kHornSoundUpDown = 1063;
inline constexpr int kBrakeSoundUpDown = 1064;
inline constexpr int kExport = 1065;
inline constexpr int kNewData = 1067;
inline constexpr int kImport = 1068;

// Equals kCarPositions. formationPosition maps a slot into a table row. In row 2 (four cars), slot
// 1 lies at position 4 and slot 6 at position 6, while slots 3 to 5 map to no position.
inline constexpr int kCarSlots = 7;
// imageNumberId(0) = 1028 for the lead car and imageNumberId(6) = 1034 for the tail. Neither
// function checks the slot.
constexpr int imageNumberId(int slot) {
    return kFirstImageNumber + slot;
}
constexpr int reversedId(int slot) {
    return kFirstReversed + slot;
}
} // namespace editor

namespace detail {
using enum ControlKind;
using namespace editor;
// Each row's order equals its index here, 0 to 93, so a row inserted in the middle needs every
// later order raised by one. Every up-down row comes right after its edit. Tabbing starts at the
// sound edits, not at the train list.
inline constexpr std::array kEditorControls{
    // clang-format off
    ControlRow{0, kStartSound, Edit, "", 190, 160, 30, 12, kReadOnly | kCentred},
    ControlRow{1, kStartSoundUpDown, UpDown, "", 181, 159, 10, 14},
    ControlRow{2, kDriveSound, Edit, "", 190, 175, 30, 12, kReadOnly | kCentred},
    ControlRow{3, kDriveSoundUpDown, UpDown, "", 181, 174, 10, 14},
    ControlRow{4, kHornSound, Edit, "", 190, 190, 30, 12, kReadOnly | kCentred},
    ControlRow{5, kHornSoundUpDown, UpDown, "", 181, 189, 10, 14},
    ControlRow{6, kBrakeSound, Edit, "", 190, 205, 30, 12, kReadOnly | kCentred},
    ControlRow{7, kBrakeSoundUpDown, UpDown, "", 180, 205, 11, 14},
    ControlRow{8, kPattern, Edit, "", 290, 235, 30, 12, kDigits | kRightAligned},
    ControlRow{9, kPatternUpDown, UpDown, "", 281, 235, 11, 14},
    ControlRow{10, kMinCars, Edit, "", 190, 70, 25, 12, kReadOnly | kDigits | kCentred},
    ControlRow{11, kMinCarsUpDown, UpDown, "", 180, 70, 11, 11},
    ControlRow{12, kMaxCars, Edit, "", 190, 85, 25, 12, kReadOnly | kCentred},
    ControlRow{13, kMaxCarsUpDown, UpDown, "", 180, 85, 11, 14},
    ControlRow{14, kStandardCars, Edit, "", 190, 100, 25, 12, kReadOnly | kCentred},
    ControlRow{15, kStandardCarsUpDown, UpDown, "", 181, 99, 11, 14},
    ControlRow{16, kOk, DefaultPushButton, "OK", 235, 5, 115, 14},
    ControlRow{17, kTrainList, ListBox, "", 5, 55, 130, 405},
    ControlRow{18, kLoad, PushButton, "TrainData.dat読み込み", 235, 20, 115, 14},
    ControlRow{19, kNoId, Label, "速度", 140, 115, 20, 8, kNoFlags, kSpeed},
    ControlRow{20, kNoId, Label, "最小両数", 140, 70, 35, 8, kNoFlags, kMinCars},
    ControlRow{21, kNoId, Label, "最大両数", 140, 85, 35, 8, kNoFlags, kMaxCars},
    ControlRow{22, kNoId, Label, "規定両数", 140, 100, 35, 8, kNoFlags, kStandardCars},
    ControlRow{23, kNoId, Label, "運賃", 140, 130, 20, 8, kNoFlags, kFare},
    ControlRow{24, kCapacityLabel, Label, "定員", 145, 265, 30, 8, kNoFlags, kCapacity},
    ControlRow{25, kNoId, Label, "経費", 145, 280, 20, 8, kNoFlags, kRunningCost},
    ControlRow{26, kNoId, Label, "価格", 145, 295, 25, 8, kNoFlags, kPrice},
    ControlRow{27, kNoId, Label, "日本語名", 140, 320, 40, 8, kNoFlags, kNameJa},
    ControlRow{28, kNameJa, Edit, "", 140, 330, 210, 12},
    ControlRow{29, kNoId, Label, "英語名", 140, 346, 30, 8, kNoFlags, kNameEn},
    ControlRow{30, kNameEn, Edit, "", 140, 356, 210, 12},
    ControlRow{31, kNoId, Label, "日本語説明", 140, 370, 45, 8, kNoFlags, kDescription},
    ControlRow{32, kSpeed, Edit, "", 175, 115, 45, 12},
    ControlRow{33, kFare, Edit, "", 175, 130, 45, 12},
    ControlRow{34, kCapacity, Edit, "", 180, 265, 45, 12, kDigits},
    ControlRow{35, kCount, Label, "列車数", 5, 45, 90, 8},
    ControlRow{36, kNoId, GroupBox, "各号車の設定", 140, 225, 90, 85, kNoFlags, kCarPosition},
    ControlRow{37, kCarPosition, DropDownList, "", 145, 235, 80, 110},
    ControlRow{38, kRunningCost, Edit, "", 180, 280, 45, 12, kDigits},
    ControlRow{39, kPrice, Edit, "", 180, 295, 45, 12, kDigits},
    ControlRow{40, kDescription, RichEdit, "", 140, 380, 210, 80},
    ControlRow{41, kNoId, GroupBox, "編成の画像設定", 235, 95, 115, 85, kNoFlags, kFormation},
    ControlRow{42, kNoId, Label, "先", 240, 125, 9, 8},
    ControlRow{43, kNoId, Label, "後", 330, 125, 9, 8},
    ControlRow{44, kNoId, Label, "２", 255, 125, 9, 8},
    ControlRow{45, kNoId, Label, "３", 270, 125, 9, 8},
    ControlRow{46, kNoId, Label, "４", 285, 125, 9, 8},
    ControlRow{47, kNoId, Label, "５", 300, 125, 9, 8},
    ControlRow{48, kNoId, Label, "６", 315, 125, 9, 8},
    ControlRow{49, imageNumberId(0), Edit, "", 240, 135, 15, 12},
    ControlRow{50, imageNumberId(1), Edit, "", 255, 135, 15, 12},
    ControlRow{51, imageNumberId(2), Edit, "", 270, 135, 15, 12},
    ControlRow{52, imageNumberId(3), Edit, "", 285, 135, 15, 12},
    ControlRow{53, imageNumberId(4), Edit, "", 300, 135, 15, 12},
    ControlRow{54, imageNumberId(5), Edit, "", 315, 135, 15, 12},
    ControlRow{55, imageNumberId(6), Edit, "", 330, 135, 15, 12},
    ControlRow{56, reversedId(0), CheckBox, "Check1", 240, 150, 10, 10},
    ControlRow{57, reversedId(1), CheckBox, "Check2", 255, 150, 10, 10},
    ControlRow{58, reversedId(2), CheckBox, "Check3", 270, 150, 10, 10},
    ControlRow{59, reversedId(3), CheckBox, "Check4", 285, 150, 10, 10},
    ControlRow{60, reversedId(4), CheckBox, "Check5", 300, 150, 10, 10},
    ControlRow{61, reversedId(5), CheckBox, "Check6", 315, 150, 10, 10},
    ControlRow{62, reversedId(6), CheckBox, "", 330, 150, 15, 10},
    ControlRow{63, kFormation, DropDownList, "", 240, 105, 80, 95, kSorted},
    ControlRow{64, kNoId, Label, "↑チェックをつけると反転", 240, 165, 97, 8},
    ControlRow{65, kNoId, GroupBox, "車両画像パターン", 235, 190, 115, 120},
    ControlRow{66, kLighting, Edit, "", 280, 251, 65, 12},
    ControlRow{67, kBody, Edit, "", 280, 265, 65, 12},
    ControlRow{68, kLight, Edit, "", 280, 281, 65, 12},
    ControlRow{69, kNoId, Label, "車内照明", 240, 251, 33, 8, kNoFlags, kLighting},
    ControlRow{70, kNoId, Label, "車体", 240, 265, 17, 8, kNoFlags, kBody},
    ControlRow{71, kNoId, Label, "ライト", 240, 281, 25, 8, kNoFlags, kLight},
    ControlRow{72, kNoId, Label, "車両番号", 240, 235, 33, 8, kNoFlags, kPattern},
    ControlRow{73, kType, DropDownList, "", 165, 25, 65, 170},
    ControlRow{74, kCompany, DropDownList, "", 165, 45, 65, 120},
    ControlRow{75, kNoId, Label, "逆行時の車両番号", 240, 295, 65, 8, kNoFlags, kReverseNumber},
    ControlRow{76, kReverseNumber, Edit, "", 315, 295, 20, 12, kDigits},
    ControlRow{77, kImageFolder, Edit, "", 240, 215, 105, 12},
    ControlRow{78, kNoId, Label, "車両画像格納フォルダ↓", 240, 205, 89, 8, kNoFlags, kImageFolder},
    ControlRow{79, kTrainId, Edit, "", 170, 5, 60, 14},
    ControlRow{80, kNoId, Label, "列車ID?", 138, 8, 29, 8, kNoFlags, kTrainId},
    ControlRow{81, kNewTrain, PushButton, "新規列車作成", 5, 5, 65, 14},
    ControlRow{82, kCopyTrain, PushButton, "コピーして作成", 70, 5, 65, 14},
    ControlRow{83, kSave, PushButton, "TrainData.dat保存", 235, 35, 115, 14},
    ControlRow{84, kNoId, GroupBox, "効果音", 140, 150, 90, 70},
    ControlRow{85, kNoId, Label, "発進音", 145, 160, 25, 8, kNoFlags, kStartSound},
    ControlRow{86, kNoId, Label, "駆動音", 145, 175, 25, 8, kNoFlags, kDriveSound},
    ControlRow{87, kNoId, Label, "警笛", 145, 190, 17, 8, kNoFlags, kHornSound},
    ControlRow{88, kNoId, Label, "ブレーキ", 145, 205, 33, 8, kNoFlags, kBrakeSound},
    ControlRow{89, kNoId, Label, "タイプ", 138, 28, 25, 8, kNoFlags, kType},
    ControlRow{90, kNoId, Label, "会社", 139, 48, 17, 8, kNoFlags, kCompany},
    ControlRow{91, kExport, PushButton, "zqt出力", 5, 25, 65, 14},
    ControlRow{92, kNewData, PushButton, "新規データ作成", 235, 50, 115, 14},
    ControlRow{93, kImport, PushButton, "zqt読込", 70, 25, 65, 14},
    // clang-format on
};
} // namespace detail
using detail::kEditorControls;

// The list box (55 + 405) and the description edit (380 + 80) both end at 460, five units above
// the window's height of 465.
inline constexpr DialogTemplate kEditorTemplate{102, "ZqTrainDataｴﾃﾞｨﾀ", 355, 465, "ＭＳ ゴシック",
                                                9,   kEditorControls};

// Drop-down list entries, added in this order when the window is created.
inline constexpr std::array kCarPositionEntries{"先頭車", "２号車", "３号車", "４号車",
                                                "５号車", "６号車", "後尾車"};

// Index f is the formation of f + 2 cars, so it selects row f of both formation tables. This list
// is the only drop-down created with kSorted.
inline constexpr std::array kFormationEntries{"２両編成", "３両編成", "４両編成",
                                              "５両編成", "６両編成", "７両編成"};

// Indices 6 and 7 are the two types that isFreight treats as freight.
inline constexpr std::array kTrainTypeEntries{"通勤型",   "高速通勤型",   "旅客列車",
                                              "急行列車", "特急列車",     "超特急",
                                              "貨物列車", "急行貨物列車", "地下鉄"};

// There are 36 entries, and the last index, 35, is the top of kCompanyRange.
inline constexpr std::array kCompanyEntries{
    "JR北海道",         "JR北海道など", "JR東日本",     "JR東日本など", "JR東海",
    "JR東海など",       "JR西日本",     "JR西日本など", "JR四国",       "JR四国など",
    "JR九州",           "JR九州など",   "JR貨物",       "東京都交通局", "名古屋市交通局",
    "大阪市交通局",     "福岡市交通局", "東京メトロ",   "叡山電鉄",     "小田急電鉄",
    "近畿日本鉄道",     "京王電鉄",     "京成電鉄",     "京阪電気鉄道", "京浜急行電鉄",
    "首都圏新都市鉄道", "西武鉄道",     "東京急行電鉄", "東武鉄道",     "名古屋鉄道",
    "南海電気鉄道",     "西日本鉄道",   "阪神電気鉄道", "広島電鉄",     "北越急行",
    "KALDERO"};

// A record's value indexes these lists: each has exactly the entries the value rules count.
static_assert(kCarPositionEntries.size() == kCarPositions);
// Adding or removing an entry without changing the matching count in the value rules stops the
// build here, so the ranges the window allows always fit the lists.
static_assert(kFormationEntries.size() == kFormations);
static_assert(kTrainTypeEntries.size() == kTrainTypeCount);
static_assert(kCompanyEntries.size() == kCompanyCount);

} // namespace zq::res
