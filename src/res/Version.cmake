# The program's version data, derived from the project version. Included by the folder that
# generates Version.h and by the packaging, so the About box, the command-line tool and the
# desktop files all show the same numbers.
set(ZQ_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${PROJECT_VERSION_PATCH}, ${PROJECT_VERSION_TWEAK}")
# "ZqTrain Version 1.05" for 1.0.0.5: major, dot, minor and tweak run together.
set(ZQ_ABOUT_VERSION
    "ZqTrain Version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_TWEAK}")
set(ZQ_RELEASE_DATE "2005/04/10")
string(REPLACE "/" "-" ZQ_RELEASE_DATE_ISO "${ZQ_RELEASE_DATE}")
set(ZQ_PRODUCT_NAME "ZqTrainDataエディタ")
# The desktop id: names the .desktop file, the AppStream component and the icon.
set(ZQ_APP_ID "org.zqtrain.ZqTrain")
# The MIME type of single-train files (".zqt"), registered by the package.
set(ZQ_ZQT_MIME_TYPE "application/x-zqtrain-single-train")
