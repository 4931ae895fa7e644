// Window identifiers of the settings panel and its controls; every operation finds its controls
// by these numbers, so they are fixed.
#pragma once

#include <initializer_list>

enum PageSizeControlId {
    ID_PAGE_SIZE_BOX = 11001,
    ID_ORIENTATION_LABEL = 11002,
    ID_PORTRAIT = 11003,
    ID_LANDSCAPE = 11004,
    ID_AUTO_ROTATE = 11005,
    ID_IMAGE_POSITION_LABEL = 11006,
    ID_IMAGE_POSITION_BOX = 11007,
    ID_PAGE_SIZE_LABEL = 11008,
    ID_CUSTOM_PAGE_SIZE_BUTTON = 11009,
};

enum ImageSizeControlId {
    ID_ORIGINAL_SIZE = 12000,
    ID_CUSTOM_SIZE = 12001,
    ID_CONSTRAIN_PROPORTIONS = 12002,
    ID_WIDTH_OPTION = 12003,
    ID_WIDTH_TEXT = 12004,
    ID_WIDTH_UNIT = 12005,
    ID_HEIGHT_OPTION = 12006,
    ID_HEIGHT_TEXT = 12007,
    ID_HEIGHT_UNIT = 12008,
    ID_FORCE_RESOLUTION = 12009,
    ID_RESOLUTION_TEXT = 12010,
    ID_RESOLUTION_UNIT = 12011,
    ID_AUTO_SCALE = 12012,
    ID_FIT_TO_PAGE = 12013,
    ID_SHRINK_TO_FIT = 12014,
    ID_SCALE_TO_PRINTABLE_AREA = 12015,
    // Hidden radio buttons, one in each toolkit group of the four mode buttons. GTK never turns
    // off the last chosen button of a group, so turning one of these on is how a mode button
    // that is not chosen shows as off.
    ID_SIZE_MODE_NONE = 12100,
    ID_RESOLUTION_MODE_NONE = 12101,
    ID_AUTO_SCALE_MODE_NONE = 12102,
};

enum OutputFileTypeControlId {
    ID_OUTPUT_PS = 13000,
    ID_OUTPUT_PDF = 13001,
    ID_MERGE_ALL_FILES = 13002,
    ID_MERGE_NOTE = 13003,
    ID_OUTPUT_TIFF = 13006,
};

enum InputFileTypeControlId {
    ID_INPUT_FILE_TYPE_LABEL = 17000,
    ID_INPUT_FILE_TYPES = 17001,
};

using ControlIdList = std::initializer_list<int>;

// Enabling lists, in the order in which their controls are enabled or disabled.
constexpr ControlIdList MERGE_CONTROLS = {ID_MERGE_ALL_FILES, ID_MERGE_NOTE};
constexpr ControlIdList ALL_OUTPUT_CONTROLS = {ID_OUTPUT_PS, ID_OUTPUT_PDF, ID_MERGE_ALL_FILES,
                                               ID_OUTPUT_TIFF, ID_MERGE_NOTE};
constexpr ControlIdList PAGE_CONTROLS = {
    ID_PAGE_SIZE_BOX, ID_CUSTOM_PAGE_SIZE_BUTTON, ID_ORIENTATION_LABEL,
    ID_PORTRAIT,      ID_LANDSCAPE,               ID_AUTO_ROTATE,
    ID_IMAGE_POSITION_LABEL, ID_IMAGE_POSITION_BOX, ID_PAGE_SIZE_LABEL};
// The page controls that a load enables or disables; the "Custom..." button is not among them.
constexpr ControlIdList PAGE_CONTROLS_LOADED = {
    ID_PAGE_SIZE_BOX, ID_ORIENTATION_LABEL, ID_PORTRAIT, ID_LANDSCAPE,
    ID_AUTO_ROTATE, ID_IMAGE_POSITION_LABEL, ID_IMAGE_POSITION_BOX, ID_PAGE_SIZE_LABEL};
constexpr ControlIdList CUSTOM_SIZE_CONTROLS = {ID_CONSTRAIN_PROPORTIONS, ID_WIDTH_OPTION,
                                                ID_HEIGHT_OPTION, ID_WIDTH_TEXT,
                                                ID_HEIGHT_TEXT, ID_WIDTH_UNIT, ID_HEIGHT_UNIT};
constexpr ControlIdList WIDTH_FIELDS = {ID_WIDTH_TEXT, ID_WIDTH_UNIT};
constexpr ControlIdList HEIGHT_FIELDS = {ID_HEIGHT_TEXT, ID_HEIGHT_UNIT};
constexpr ControlIdList SIZE_FIELDS = {ID_WIDTH_TEXT, ID_HEIGHT_TEXT, ID_WIDTH_UNIT,
                                       ID_HEIGHT_UNIT};
constexpr ControlIdList DIMENSION_OPTIONS = {ID_WIDTH_OPTION, ID_HEIGHT_OPTION};
constexpr ControlIdList SCALING_OPTIONS = {ID_FIT_TO_PAGE, ID_SHRINK_TO_FIT,
                                           ID_SCALE_TO_PRINTABLE_AREA};
constexpr ControlIdList RESOLUTION_FIELDS = {ID_RESOLUTION_TEXT, ID_RESOLUTION_UNIT};
constexpr ControlIdList ALL_IMAGE_SIZE_CONTROLS = {
    ID_CONSTRAIN_PROPORTIONS, ID_WIDTH_OPTION,    ID_HEIGHT_OPTION,  ID_WIDTH_TEXT,
    ID_HEIGHT_TEXT,           ID_WIDTH_UNIT,      ID_HEIGHT_UNIT,    ID_FIT_TO_PAGE,
    ID_SHRINK_TO_FIT,         ID_SCALE_TO_PRINTABLE_AREA, ID_RESOLUTION_TEXT,
    ID_RESOLUTION_UNIT,       ID_ORIGINAL_SIZE,   ID_CUSTOM_SIZE,    ID_FORCE_RESOLUTION,
    ID_AUTO_SCALE};
