/*
 * Defines the keys that name the columns, and two tables that offer the same texts for
 * translation, one for headers and one for tool tips. Other code, such as ColumnData, compares
 * keys by their text, so a key serves both as an identifier and as the English source text.
 */
#include "MxVideoEditor/MxVideoModelItem.h"

const char* const MxVideoModelItem::mxvideo_column_index = "Index";
const char* const MxVideoModelItem::mxvideo_column_name = "File Name";
const char* const MxVideoModelItem::mxvideo_column_resolution = "Resolution";
// The names of the constants and their texts cross here: the duration column has the key "Original
// Length", and "Duration" is the key of the trimmed length below.
const char* const MxVideoModelItem::mxvideo_column_duration = "Original Length";
const char* const MxVideoModelItem::mxvideo_column_trimmed_length = "Duration";
const char* const MxVideoModelItem::mxvideo_column_profile = "Profile";
const char* const MxVideoModelItem::mxvideo_column_status = "Status";
const char* const MxVideoModelItem::mxvideo_column_output = "Output Name";
const char* const MxVideoModelItem::mxvideo_column_estimated_size = "Estimated Size";
const char* const MxVideoModelItem::mxvideo_column_filepath = "File Path";
const char* const MxVideoModelItem::mxvideo_column_operation = "Operation";
const char* const MxVideoModelItem::mxvideo_column_3dflags = "Type";

// Must equal the context written in the entries of the table below. The macro needs a literal
// there for Qt's translation tools, and a lookup at run time finds a text only under the same
// context.
const char* const MxVideoModelItem::mxvideo_columnname_context = "MxVideo_ColumnName_String";
// The macro only marks a text for translation and leaves it in English, so the lookup has to be
// made when the text is used. The entries repeat the keys above in the same order; a key that is
// changed or added needs the same change here and in the tool tip table. The null pointer ends the
// list, so a loop needs no count.
const char* const MxVideoModelItem::mxvideo_columnname_translate[] = {
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Index"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "File Name"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Resolution"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Original Length"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Duration"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Profile"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Status"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Output Name"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "File Path"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Operation"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnName_String", "Type"),
    nullptr,
};

// A context of its own lets a tool tip be translated differently from the header with the same
// English text.
const char* const MxVideoModelItem::mxvideo_columntooltip_context = "MxVideo_ColumnToolTip_String";
// Ends with a null pointer like the header table, and keeps the same order.
const char* const MxVideoModelItem::mxvideo_columntooltip_translate[] = {
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Index"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "File Name"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Resolution"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Original Length"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Duration"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Profile"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Status"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Output Name"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "File Path"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Operation"),
    QT_TRANSLATE_NOOP("MxVideo_ColumnToolTip_String", "Type"),
    nullptr,
};
