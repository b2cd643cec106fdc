#pragma once

#include "DialogTemplate.h"

#include <array>

// Template 102: the editor window, every control in creation order, and the entries its four
// drop-down lists receive when the window is created.
namespace zq::res {

namespace editor {
// Control identifiers used by the program.
inline constexpr int kOk = 1;
inline constexpr int kTrainList = 1001;
inline constexpr int kLoad = 1002;
inline constexpr int kNameJa = 1003;
inline constexpr int kNameEn = 1004;
inline constexpr int kSpeed = 1006;
inline constexpr int kFare = 1007;
inline constexpr int kCapacity = 1008;
inline constexpr int kCount = 1009;
inline constexpr int kCarPosition = 1013;
inline constexpr int kRunningCost = 1014;
inline constexpr int kPrice = 1015;
inline constexpr int kDescription = 1020;
inline constexpr int kMinCarsUpDown = 1021;
inline constexpr int kMinCars = 1022;
inline constexpr int kMaxCarsUpDown = 1024;
inline constexpr int kMaxCars = 1025;
inline constexpr int kStandardCars = 1026;
inline constexpr int kStandardCarsUpDown = 1027;
inline constexpr int kFirstImageNumber = 1028; // car slots 0..6: 1028..1034
inline constexpr int kFirstReversed = 1035;    // car slots 0..6: 1035..1041
inline constexpr int kFormation = 1042;
inline constexpr int kPattern = 1043;
inline constexpr int kLighting = 1044;
inline constexpr int kBody = 1045;
inline constexpr int kLight = 1046;
inline constexpr int kPatternUpDown = 1047;
inline constexpr int kType = 1048;
inline constexpr int kCompany = 1049;
inline constexpr int kReverseNumber = 1050;
inline constexpr int kImageFolder = 1051;
inline constexpr int kCapacityLabel = 1052;
inline constexpr int kTrainId = 1053;
inline constexpr int kNewTrain = 1054;
inline constexpr int kCopyTrain = 1055;
inline constexpr int kSave = 1056;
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

inline constexpr int kCarSlots = 7;
constexpr int imageNumberId(int slot) {
    return kFirstImageNumber + slot;
}
constexpr int reversedId(int slot) {
    return kFirstReversed + slot;
}
} // namespace editor

namespace detail {
using enum ControlKind;
inline constexpr std::array kEditorControls{
    // clang-format off
    ControlRow{0, 1057, Edit, "", 190, 160, 30, 12, kReadOnly | kCentred},
    ControlRow{1, 1061, UpDown, "", 181, 159, 10, 14},
    ControlRow{2, 1058, Edit, "", 190, 175, 30, 12, kReadOnly | kCentred},
    ControlRow{3, 1062, UpDown, "", 181, 174, 10, 14},
    ControlRow{4, 1059, Edit, "", 190, 190, 30, 12, kReadOnly | kCentred},
    ControlRow{5, 1063, UpDown, "", 181, 189, 10, 14},
    ControlRow{6, 1060, Edit, "", 190, 205, 30, 12, kReadOnly | kCentred},
    ControlRow{7, 1064, UpDown, "", 180, 205, 11, 14},
    ControlRow{8, 1043, Edit, "", 290, 235, 30, 12, kDigits | kRightAligned},
    ControlRow{9, 1047, UpDown, "", 281, 235, 11, 14},
    ControlRow{10, 1022, Edit, "", 190, 70, 25, 12, kReadOnly | kDigits | kCentred},
    ControlRow{11, 1021, UpDown, "", 180, 70, 11, 11},
    ControlRow{12, 1025, Edit, "", 190, 85, 25, 12, kReadOnly | kCentred},
    ControlRow{13, 1024, UpDown, "", 180, 85, 11, 14},
    ControlRow{14, 1026, Edit, "", 190, 100, 25, 12, kReadOnly | kCentred},
    ControlRow{15, 1027, UpDown, "", 181, 99, 11, 14},
    ControlRow{16, 1, DefaultPushButton, "OK", 235, 5, 115, 14},
    ControlRow{17, 1001, ListBox, "", 5, 55, 130, 405},
    ControlRow{18, 1002, PushButton, "TrainData.dat読み込み", 235, 20, 115, 14},
    ControlRow{19, kNoId, Label, "速度", 140, 115, 20, 8, kNoFlags, 1006},
    ControlRow{20, kNoId, Label, "最小両数", 140, 70, 35, 8, kNoFlags, 1022},
    ControlRow{21, kNoId, Label, "最大両数", 140, 85, 35, 8, kNoFlags, 1025},
    ControlRow{22, kNoId, Label, "規定両数", 140, 100, 35, 8, kNoFlags, 1026},
    ControlRow{23, kNoId, Label, "運賃", 140, 130, 20, 8, kNoFlags, 1007},
    ControlRow{24, 1052, Label, "定員", 145, 265, 30, 8, kNoFlags, 1008},
    ControlRow{25, kNoId, Label, "経費", 145, 280, 20, 8, kNoFlags, 1014},
    ControlRow{26, kNoId, Label, "価格", 145, 295, 25, 8, kNoFlags, 1015},
    ControlRow{27, kNoId, Label, "日本語名", 140, 320, 40, 8, kNoFlags, 1003},
    ControlRow{28, 1003, Edit, "", 140, 330, 210, 12},
    ControlRow{29, kNoId, Label, "英語名", 140, 346, 30, 8, kNoFlags, 1004},
    ControlRow{30, 1004, Edit, "", 140, 356, 210, 12},
    ControlRow{31, kNoId, Label, "日本語説明", 140, 370, 45, 8, kNoFlags, 1020},
    ControlRow{32, 1006, Edit, "", 175, 115, 45, 12},
    ControlRow{33, 1007, Edit, "", 175, 130, 45, 12},
    ControlRow{34, 1008, Edit, "", 180, 265, 45, 12, kDigits},
    ControlRow{35, 1009, Label, "列車数", 5, 45, 90, 8},
    ControlRow{36, kNoId, GroupBox, "各号車の設定", 140, 225, 90, 85, kNoFlags, 1013},
    ControlRow{37, 1013, DropDownList, "", 145, 235, 80, 110},
    ControlRow{38, 1014, Edit, "", 180, 280, 45, 12, kDigits},
    ControlRow{39, 1015, Edit, "", 180, 295, 45, 12, kDigits},
    ControlRow{40, 1020, RichEdit, "", 140, 380, 210, 80},
    ControlRow{41, kNoId, GroupBox, "編成の画像設定", 235, 95, 115, 85, kNoFlags, 1042},
    ControlRow{42, kNoId, Label, "先", 240, 125, 9, 8},
    ControlRow{43, kNoId, Label, "後", 330, 125, 9, 8},
    ControlRow{44, kNoId, Label, "２", 255, 125, 9, 8},
    ControlRow{45, kNoId, Label, "３", 270, 125, 9, 8},
    ControlRow{46, kNoId, Label, "４", 285, 125, 9, 8},
    ControlRow{47, kNoId, Label, "５", 300, 125, 9, 8},
    ControlRow{48, kNoId, Label, "６", 315, 125, 9, 8},
    ControlRow{49, 1028, Edit, "", 240, 135, 15, 12},
    ControlRow{50, 1029, Edit, "", 255, 135, 15, 12},
    ControlRow{51, 1030, Edit, "", 270, 135, 15, 12},
    ControlRow{52, 1031, Edit, "", 285, 135, 15, 12},
    ControlRow{53, 1032, Edit, "", 300, 135, 15, 12},
    ControlRow{54, 1033, Edit, "", 315, 135, 15, 12},
    ControlRow{55, 1034, Edit, "", 330, 135, 15, 12},
    ControlRow{56, 1035, CheckBox, "Check1", 240, 150, 10, 10},
    ControlRow{57, 1036, CheckBox, "Check2", 255, 150, 10, 10},
    ControlRow{58, 1037, CheckBox, "Check3", 270, 150, 10, 10},
    ControlRow{59, 1038, CheckBox, "Check4", 285, 150, 10, 10},
    ControlRow{60, 1039, CheckBox, "Check5", 300, 150, 10, 10},
    ControlRow{61, 1040, CheckBox, "Check6", 315, 150, 10, 10},
    ControlRow{62, 1041, CheckBox, "", 330, 150, 15, 10},
    ControlRow{63, 1042, DropDownList, "", 240, 105, 80, 95, kSorted},
    ControlRow{64, kNoId, Label, "↑チェックをつけると反転", 240, 165, 97, 8},
    ControlRow{65, kNoId, GroupBox, "車両画像パターン", 235, 190, 115, 120},
    ControlRow{66, 1044, Edit, "", 280, 251, 65, 12},
    ControlRow{67, 1045, Edit, "", 280, 265, 65, 12},
    ControlRow{68, 1046, Edit, "", 280, 281, 65, 12},
    ControlRow{69, kNoId, Label, "車内照明", 240, 251, 33, 8, kNoFlags, 1044},
    ControlRow{70, kNoId, Label, "車体", 240, 265, 17, 8, kNoFlags, 1045},
    ControlRow{71, kNoId, Label, "ライト", 240, 281, 25, 8, kNoFlags, 1046},
    ControlRow{72, kNoId, Label, "車両番号", 240, 235, 33, 8, kNoFlags, 1043},
    ControlRow{73, 1048, DropDownList, "", 165, 25, 65, 170},
    ControlRow{74, 1049, DropDownList, "", 165, 45, 65, 120},
    ControlRow{75, kNoId, Label, "逆行時の車両番号", 240, 295, 65, 8, kNoFlags, 1050},
    ControlRow{76, 1050, Edit, "", 315, 295, 20, 12, kDigits},
    ControlRow{77, 1051, Edit, "", 240, 215, 105, 12},
    ControlRow{78, kNoId, Label, "車両画像格納フォルダ↓", 240, 205, 89, 8, kNoFlags, 1051},
    ControlRow{79, 1053, Edit, "", 170, 5, 60, 14},
    ControlRow{80, kNoId, Label, "列車ID?", 138, 8, 29, 8, kNoFlags, 1053},
    ControlRow{81, 1054, PushButton, "新規列車作成", 5, 5, 65, 14},
    ControlRow{82, 1055, PushButton, "コピーして作成", 70, 5, 65, 14},
    ControlRow{83, 1056, PushButton, "TrainData.dat保存", 235, 35, 115, 14},
    ControlRow{84, kNoId, GroupBox, "効果音", 140, 150, 90, 70},
    ControlRow{85, kNoId, Label, "発進音", 145, 160, 25, 8, kNoFlags, 1057},
    ControlRow{86, kNoId, Label, "駆動音", 145, 175, 25, 8, kNoFlags, 1058},
    ControlRow{87, kNoId, Label, "警笛", 145, 190, 17, 8, kNoFlags, 1059},
    ControlRow{88, kNoId, Label, "ブレーキ", 145, 205, 33, 8, kNoFlags, 1060},
    ControlRow{89, kNoId, Label, "タイプ", 138, 28, 25, 8, kNoFlags, 1048},
    ControlRow{90, kNoId, Label, "会社", 139, 48, 17, 8, kNoFlags, 1049},
    ControlRow{91, 1065, PushButton, "zqt出力", 5, 25, 65, 14},
    ControlRow{92, 1067, PushButton, "新規データ作成", 235, 50, 115, 14},
    ControlRow{93, 1068, PushButton, "zqt読込", 70, 25, 65, 14},
    // clang-format on
};
} // namespace detail
using detail::kEditorControls;

inline constexpr DialogTemplate kEditorTemplate{102, "ZqTrainDataｴﾃﾞｨﾀ", 355, 465, "ＭＳ ゴシック",
                                                9,   kEditorControls};

// Drop-down list entries, added in this order when the window is created.
inline constexpr std::array<const char*, 7> kCarPositionEntries{
    "先頭車", "２号車", "３号車", "４号車", "５号車", "６号車", "後尾車"};

inline constexpr std::array<const char*, 6> kFormationEntries{"２両編成", "３両編成", "４両編成",
                                                              "５両編成", "６両編成", "７両編成"};

inline constexpr std::array<const char*, 9> kTrainTypeEntries{
    "通勤型", "高速通勤型", "旅客列車",     "急行列車", "特急列車",
    "超特急", "貨物列車",   "急行貨物列車", "地下鉄"};

inline constexpr std::array<const char*, 36> kCompanyEntries{
    "JR北海道",         "JR北海道など", "JR東日本",     "JR東日本など", "JR東海",
    "JR東海など",       "JR西日本",     "JR西日本など", "JR四国",       "JR四国など",
    "JR九州",           "JR九州など",   "JR貨物",       "東京都交通局", "名古屋市交通局",
    "大阪市交通局",     "福岡市交通局", "東京メトロ",   "叡山電鉄",     "小田急電鉄",
    "近畿日本鉄道",     "京王電鉄",     "京成電鉄",     "京阪電気鉄道", "京浜急行電鉄",
    "首都圏新都市鉄道", "西武鉄道",     "東京急行電鉄", "東武鉄道",     "名古屋鉄道",
    "南海電気鉄道",     "西日本鉄道",   "阪神電気鉄道", "広島電鉄",     "北越急行",
    "KALDERO"};

} // namespace zq::res
