/*
 * Holds the image size settings in member fields that the bound validators copy to and from the
 * controls, and maps those fields to and from the settings map on load and save. One of four size
 * modes is active at a time. Each mode handler clears the other mode flags, re-enables the
 * dependent controls and calls TransferDataToWindow, so the radio buttons match the flags.
 * LoadSettings expects BindValidators to have run first: that is where the decimal separator is
 * read and where the validators used by its closing transfer are attached. SaveSettings writes
 * numbers with "." and then range-checks the active mode's values.
 */
#include "ui/ImageSizePanelWithResolutionTIFF.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/numformatter.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "Plugin/common/ImageSizeRanges.h"
#include "platform/services/Divoza.h"
#include "ui/DecimalValidator.h"
#include "ui/EnableControls.h"
#include "ui/ReplacePlaceholders.h"
#include "ui/SettingsPanelIds.h"
#include "ui/SettingsValues.h"

namespace {
// The comparison ignores case and is made against the translated English name, because the choice
// items and the default units are translated texts.
bool IsUnit(const wxString& label, const char* english)
{
    return label.IsSameAs(wxGetTranslation(english), false);
}

// Puts the range and the parameter name into the two placeholders of the translated sentence, then
// shows it in a message box without a parent window.
void ShowRangeMessage(const wxString& range, const wxString& parameter)
{
    wxArrayString placeholders;
    placeholders.Add("[FB3Range]");
    placeholders.Add("[FB3Parameter]");
    wxArrayString values;
    values.Add(range);
    values.Add(parameter);
    wxMessageBox(ReplacePlaceholders(_("An integer between [FB3Range] is required for [FB3Parameter]"),
                                     placeholders, values),
                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
}
}

wxBEGIN_EVENT_TABLE(ImageSizePanelWithResolutionTIFF, PageSizePanelWithTIFF)
    EVT_RADIOBUTTON(ID_ORIGINAL_SIZE, ImageSizePanelWithResolutionTIFF::OnOriginalSize)
    EVT_RADIOBUTTON(ID_CUSTOM_SIZE, ImageSizePanelWithResolutionTIFF::OnCustomSize)
    EVT_RADIOBUTTON(ID_FORCE_RESOLUTION, ImageSizePanelWithResolutionTIFF::OnForceResolution)
    EVT_RADIOBUTTON(ID_AUTO_SCALE, ImageSizePanelWithResolutionTIFF::OnAutoScale)
    EVT_CHECKBOX(ID_CONSTRAIN_PROPORTIONS, ImageSizePanelWithResolutionTIFF::OnConstrainProportions)
    EVT_RADIOBUTTON(ID_WIDTH_OPTION, ImageSizePanelWithResolutionTIFF::OnWidthOption)
    EVT_RADIOBUTTON(ID_HEIGHT_OPTION, ImageSizePanelWithResolutionTIFF::OnHeightOption)
    EVT_TEXT(ID_WIDTH_TEXT, ImageSizePanelWithResolutionTIFF::OnWidthText)
    EVT_TEXT(ID_HEIGHT_TEXT, ImageSizePanelWithResolutionTIFF::OnHeightText)
    EVT_TEXT(ID_RESOLUTION_TEXT, ImageSizePanelWithResolutionTIFF::OnResolutionText)
    EVT_CHOICE(ID_WIDTH_UNIT, ImageSizePanelWithResolutionTIFF::OnWidthUnit)
    EVT_CHOICE(ID_HEIGHT_UNIT, ImageSizePanelWithResolutionTIFF::OnHeightUnit)
    EVT_CHOICE(ID_RESOLUTION_UNIT, ImageSizePanelWithResolutionTIFF::OnResolutionUnit)
    EVT_RADIOBUTTON(ID_FIT_TO_PAGE, ImageSizePanelWithResolutionTIFF::OnFitToPage)
    EVT_RADIOBUTTON(ID_SHRINK_TO_FIT, ImageSizePanelWithResolutionTIFF::OnShrinkToFit)
    EVT_CHECKBOX(ID_SCALE_TO_PRINTABLE_AREA, ImageSizePanelWithResolutionTIFF::OnScaleToPrintableArea)
wxEND_EVENT_TABLE()

ImageSizePanelWithResolutionTIFF::ImageSizePanelWithResolutionTIFF(wxWindow* parent,
                                                                   bool showSettings,
                                                                   bool controlsEnabled)
    : PageSizePanelWithTIFF(parent, showSettings, controlsEnabled),
      widthUnit_(_("inch")),
      heightUnit_(_("inch")),
      resolutionUnit_(_("pixels/inch"))
{
    SetBackgroundColour(Divoza::GetThemeService()->GetTheme("Default").backgroundColour);
}

bool ImageSizePanelWithResolutionTIFF::BindValidators()
{
    // A panel that shows no settings skips binding, loading and saving alike, and each of these
    // returns true.
    if (!ShowsSettings())
        return true;
    // The separator is read before the decimal validators are made, because each validator takes
    // it at creation to choose which separator it excludes.
    decimalSeparator_ = wxString(wxNumberFormatter::GetDecimalSeparator());
    PageSizePanelWithTIFF::BindValidators();
    const std::pair<int, bool*> flags[] = {
        {ID_ORIGINAL_SIZE, &originalSize_},     {ID_CUSTOM_SIZE, &customSize_},
        {ID_CONSTRAIN_PROPORTIONS, &constrainProportions_},
        {ID_WIDTH_OPTION, &widthOption_},       {ID_HEIGHT_OPTION, &heightOption_},
        {ID_FORCE_RESOLUTION, &forceResolution_}, {ID_AUTO_SCALE, &forceAutoScale_},
        {ID_FIT_TO_PAGE, &fitToPage_},          {ID_SHRINK_TO_FIT, &shrinkToFit_},
        {ID_SCALE_TO_PRINTABLE_AREA, &scaleToPrintableArea_}};
    // Each mode, option and check box control gets a generic validator on its bool member; an
    // identifier with no control below this panel is skipped.
    for (const auto& [id, member] : flags) {
        if (wxWindow* control = FindWindowById(id, this))
            control->SetValidator(wxGenericValidator(member));
    }
    const std::pair<int, wxString*> decimals[] = {{ID_WIDTH_TEXT, &widthText_},
                                                  {ID_HEIGHT_TEXT, &heightText_}};
    for (const auto& [id, member] : decimals) {
        if (wxWindow* control = FindWindowById(id, this))
            control->SetValidator(CreateDecimalValidator(member, decimalSeparator_));
    }
    // The resolution box takes any text; the range check on save refuses what is not a number.
    const std::pair<int, wxString*> texts[] = {{ID_WIDTH_UNIT, &widthUnit_},
                                               {ID_HEIGHT_UNIT, &heightUnit_},
                                               {ID_RESOLUTION_TEXT, &resolutionText_},
                                               {ID_RESOLUTION_UNIT, &resolutionUnit_}};
    // On a choice, a generic validator on a wxString transfers the selected item's text, which is
    // why the unit members hold translated labels.
    for (const auto& [id, member] : texts) {
        if (wxWindow* control = FindWindowById(id, this))
            control->SetValidator(wxGenericValidator(member));
    }
    return true;
}

bool ImageSizePanelWithResolutionTIFF::LoadSettings(SettingsMap& settings)
{
    if (!ShowsSettings())
        return true;
    // Each key must match the one SaveSettings writes, odd spelling included, or the value falls
    // back to its default on the next load.
    originalSize_ = ReadFlag(settings, "ORIGINALSIZE", true);
    customSize_ = ReadFlag(settings, "CUSTOMSIZE", false);
    constrainProportions_ = ReadFlag(settings, "CONTRAINPROPORTION", true);
    forceResolution_ = ReadFlag(settings, "FORCERESOLUTION", false);
    const wxString& resolution = settings["RESOLUTION"];
    // An empty stored resolution gives "600".
    resolutionText_ = resolution.empty() ? wxString("600") : resolution;
    const wxString& resolutionUnit = settings["RESOLUTIONUNIT"];
    resolutionUnit_ = resolutionUnit.empty() ? _("pixels/inch") : resolutionUnit;
    forceAutoScale_ = ReadFlag(settings, "FORCEAUTOSCALE", false);
    fitToPage_ = ReadFlag(settings, "FITTOPAGE", true);
    shrinkToFit_ = ReadFlag(settings, "SHRINKTOFIT", false);
    scaleToPrintableArea_ = ReadFlag(settings, "SCALETOPRINT", false);
    widthOption_ = ReadFlag(settings, "ORIGINALWIDTHOPTION", true);
    heightOption_ = ReadFlag(settings, "ORIGINALHEIGHTOPTION", false);
    // KeepOneMode runs only after every mode flag is read. For example, with ORIGINALSIZE "1" and
    // CUSTOMSIZE "1" the custom mode is cleared and original size stays.
    KeepOneMode(settings["ORIGINALSIZE"] == "1");

    // With constrained proportions only the chosen dimension's stored unit counts.
    const wxString defaultUnit = serverUnit_.empty() ? wxString() : wxGetTranslation(serverUnit_);
    // With no server unit the default unit is empty, and DefaultLengthText then treats it like mm.
    widthUnit_ = defaultUnit;
    const wxString& storedWidthUnit = settings["ORIGINALWIDTHUNIT"];
    // For example, when proportions are constrained and the width option is chosen, a stored
    // height unit is ignored and the height takes the default unit.
    if ((!constrainProportions_ || widthOption_) && !storedWidthUnit.empty())
        widthUnit_ = storedWidthUnit;
    const wxString& storedWidth = settings["ORIGINALWIDTH"];
    // An empty stored width gives "0.25" when its unit is inch and "6.35" for any other unit.
    widthText_ = storedWidth.empty() ? DefaultLengthText(widthUnit_) : storedWidth;
    heightUnit_ = defaultUnit;
    const wxString& storedHeightUnit = settings["ORIGINALHEIGHTUNIT"];
    if ((!constrainProportions_ || heightOption_) && !storedHeightUnit.empty())
        heightUnit_ = storedHeightUnit;
    const wxString& storedHeight = settings["ORIGINALHEIGHT"];
    heightText_ = storedHeight.empty() ? DefaultLengthText(heightUnit_) : storedHeight;
    // Stored numbers use "."; they are switched to the user's separator so that the decimal
    // validators accept them and ParseTypedNumber reads them.
    widthText_.Replace(".", decimalSeparator_);
    heightText_.Replace(".", decimalSeparator_);
    resolutionText_.Replace(".", decimalSeparator_);

    // The order matters: EnableCustomSize disables one dimension, and ApplyConstrain(false) then
    // re-enables both size fields when proportions are free.
    if (!ControlsEnabled()) {
        EnableControls(this, ALL_IMAGE_SIZE_CONTROLS, false);
    } else {
        EnableCustomSize();
        if (customSize_)
            ApplyConstrain(constrainProportions_);
        EnableModeOptions();
    }
    // The base layer loads its own keys before the single transfer below, so one
    // TransferDataToWindow fills both layers.
    PageSizePanelWithTIFF::LoadSettings(settings);
    TransferDataToWindow();
    return true;
}

bool ImageSizePanelWithResolutionTIFF::SaveSettings(SettingsMap& settings)
{
    if (!ShowsSettings())
        return true;
    PageSizePanelWithTIFF::SaveSettings(settings);
    settings["FORCERESOLUTION"] = FlagText(forceResolution_);
    // Stored with "." like the other numbers, so that a job reads it whatever the locale.
    wxString resolution = resolutionText_;
    // For example, "600,5" is stored as "600.5".
    resolution.Replace(decimalSeparator_, ".");
    settings["RESOLUTION"] = resolution;
    settings["RESOLUTIONUNIT"] = resolutionUnit_;
    settings["ORIGINALSIZE"] = FlagText(originalSize_);
    settings["CUSTOMSIZE"] = FlagText(customSize_);
    settings["CONTRAINPROPORTION"] = FlagText(constrainProportions_);
    settings["ORIGINALWIDTHOPTION"] = FlagText(widthOption_);
    settings["ORIGINALHEIGHTOPTION"] = FlagText(heightOption_);
    // For example, a width of "0,25" is stored as "0.25".
    widthText_.Replace(decimalSeparator_, ".");
    heightText_.Replace(decimalSeparator_, ".");
    settings["ORIGINALWIDTH"] = widthText_;
    settings["ORIGINALWIDTHUNIT"] = widthUnit_;
    settings["ORIGINALHEIGHT"] = heightText_;
    settings["ORIGINALHEIGHTUNIT"] = heightUnit_;
    settings["FORCEAUTOSCALE"] = FlagText(forceAutoScale_);
    settings["FITTOPAGE"] = FlagText(fitToPage_);
    settings["SHRINKTOFIT"] = FlagText(shrinkToFit_);
    settings["SCALETOPRINT"] = FlagText(scaleToPrintableArea_);
    // Every key is written before the range check, so a failed check still leaves the new values
    // in the map; only the return value reports the failure.
    return ValidateImageSize();
}

bool ImageSizePanelWithResolutionTIFF::TransferDataToWindow()
{
    const bool transferred = PageSizePanelWithTIFF::TransferDataToWindow();
    // Each group has a hidden "none" button. When no flag of a group is set, selecting that hidden
    // button turns the group's visible buttons off.
    ShowModeGroup(ID_SIZE_MODE_NONE, {{ID_ORIGINAL_SIZE, originalSize_}, {ID_CUSTOM_SIZE, customSize_}});
    ShowModeGroup(ID_RESOLUTION_MODE_NONE, {{ID_FORCE_RESOLUTION, forceResolution_}});
    ShowModeGroup(ID_AUTO_SCALE_MODE_NONE, {{ID_AUTO_SCALE, forceAutoScale_}});
    return transferred;
}

void ImageSizePanelWithResolutionTIFF::ShowModeGroup(
    int noneId, std::initializer_list<std::pair<int, bool>> buttons)
{
    // When several pairs are marked chosen, the last one wins; when none is, the hidden button's
    // identifier stays.
    int chosenId = noneId;
    for (const auto& [id, chosen] : buttons) {
        if (chosen)
            chosenId = id;
    }
    // wxDynamicCast gives null when the window is missing or is not a radio button, and then
    // nothing changes.
    if (auto* button = wxDynamicCast(FindWindowById(chosenId, this), wxRadioButton))
        button->SetValue(true);
}

void ImageSizePanelWithResolutionTIFF::KeepOneMode(bool originalSizeStored)
{
    // Each flag survives only if no earlier mode in the chain won. For example, with custom size
    // and resolution both set, resolution is cleared; with nothing set, original size ends true.
    customSize_ = customSize_ && !originalSizeStored;
    forceResolution_ = forceResolution_ && !originalSizeStored && !customSize_;
    forceAutoScale_ = forceAutoScale_ && !originalSizeStored && !customSize_ && !forceResolution_;
    originalSize_ = !customSize_ && !forceResolution_ && !forceAutoScale_;
}

wxString ImageSizePanelWithResolutionTIFF::DefaultLengthText(const wxString& unit) const
{
    // 6.35 mm is the same length as 0.25 in.
    return IsUnit(unit, "inch") ? "0.25" : "6.35";
}

void ImageSizePanelWithResolutionTIFF::EnableModeOptions()
{
    // The scaling options follow auto-scale, and the resolution box and unit follow forced
    // resolution.
    EnableControls(this, SCALING_OPTIONS, forceAutoScale_);
    EnableControls(this, RESOLUTION_FIELDS, forceResolution_);
}

void ImageSizePanelWithResolutionTIFF::EnableCustomSize()
{
    // After the whole custom block follows `customSize_`, one dimension is narrowed: width when
    // its option is off, otherwise height when its option is off.
    EnableControls(this, CUSTOM_SIZE_CONTROLS, customSize_);
    if (!widthOption_)
        EnableControls(this, WIDTH_FIELDS, false);
    else if (!heightOption_)
        EnableControls(this, HEIGHT_FIELDS, false);
}

void ImageSizePanelWithResolutionTIFF::ApplyConstrain(bool constrained)
{
    if (!constrained) {
        // With free proportions both dimensions are editable, and the width/height choice is
        // disabled because it selects nothing.
        EnableControls(this, SIZE_FIELDS, true);
        EnableControls(this, DIMENSION_OPTIONS, false);
    } else {
        EnableControls(this, DIMENSION_OPTIONS, true);
        // The options are enabled first, then EnableCustomSize disables the dimension that is not
        // chosen.
        EnableCustomSize();
    }
}

void ImageSizePanelWithResolutionTIFF::SelectDimension(bool widthChosen)
{
    // Only the chosen dimension stays editable, and it receives focus with the caret at the end of
    // its text.
    EnableControls(this, WIDTH_FIELDS, widthChosen);
    EnableControls(this, HEIGHT_FIELDS, !widthChosen);
    if (auto* text = wxDynamicCast(FindWindowById(widthChosen ? ID_WIDTH_TEXT : ID_HEIGHT_TEXT, this),
                                   wxTextCtrl)) {
        text->SetFocus();
        text->SetInsertionPointEnd();
    }
}

void ImageSizePanelWithResolutionTIFF::OnOriginalSize(wxCommandEvent&)
{
    // The other modes are cleared first; a missing button counts as chosen, so the panel never
    // ends with no mode.
    customSize_ = forceAutoScale_ = forceResolution_ = false;
    auto* button = wxDynamicCast(FindWindowById(ID_ORIGINAL_SIZE, this), wxRadioButton);
    originalSize_ = button ? button->GetValue() : true;
    EnableCustomSize();
    EnableModeOptions();
    TransferDataToWindow();
}

void ImageSizePanelWithResolutionTIFF::OnCustomSize(wxCommandEvent&)
{
    originalSize_ = forceAutoScale_ = forceResolution_ = false;
    auto* button = wxDynamicCast(FindWindowById(ID_CUSTOM_SIZE, this), wxRadioButton);
    customSize_ = button ? button->GetValue() : true;
    EnableCustomSize();
    // ApplyConstrain runs after EnableCustomSize so that free proportions re-enable the dimension
    // EnableCustomSize just disabled.
    ApplyConstrain(constrainProportions_);
    EnableModeOptions();
    TransferDataToWindow();
}

void ImageSizePanelWithResolutionTIFF::OnForceResolution(wxCommandEvent&)
{
    originalSize_ = customSize_ = forceAutoScale_ = false;
    auto* button = wxDynamicCast(FindWindowById(ID_FORCE_RESOLUTION, this), wxRadioButton);
    forceResolution_ = button ? button->GetValue() : true;
    EnableControls(this, RESOLUTION_FIELDS, forceResolution_);
    EnableCustomSize();
    // Auto-scale was cleared above, so this always disables the scaling options.
    EnableControls(this, SCALING_OPTIONS, forceAutoScale_);
    TransferDataToWindow();
}

void ImageSizePanelWithResolutionTIFF::OnAutoScale(wxCommandEvent& event)
{
    originalSize_ = customSize_ = forceResolution_ = false;
    // The chosen state comes from the event here, not from a button lookup.
    forceAutoScale_ = event.IsChecked();
    EnableCustomSize();
    EnableModeOptions();
    TransferDataToWindow();
}

void ImageSizePanelWithResolutionTIFF::OnConstrainProportions(wxCommandEvent&)
{
    // The flag is flipped rather than read from the check box, so it relies on the flag matching
    // the box's state when the box is clicked.
    constrainProportions_ = !constrainProportions_;
    ApplyConstrain(constrainProportions_);
}

void ImageSizePanelWithResolutionTIFF::OnWidthOption(wxCommandEvent& event)
{
    widthOption_ = event.IsChecked();
    // The two options are kept opposite, so exactly one dimension counts as chosen.
    heightOption_ = !widthOption_;
    SelectDimension(widthOption_);
}

void ImageSizePanelWithResolutionTIFF::OnHeightOption(wxCommandEvent& event)
{
    heightOption_ = event.IsChecked();
    widthOption_ = !heightOption_;
    SelectDimension(widthOption_);
}

void ImageSizePanelWithResolutionTIFF::OnWidthText(wxCommandEvent& event)
{
    // The text handlers keep the members current while the user types, so unit switches and range
    // checks read the latest text.
    widthText_ = event.GetString();
}

void ImageSizePanelWithResolutionTIFF::OnHeightText(wxCommandEvent& event)
{
    heightText_ = event.GetString();
}

void ImageSizePanelWithResolutionTIFF::OnResolutionText(wxCommandEvent& event)
{
    resolutionText_ = event.GetString();
}

void ImageSizePanelWithResolutionTIFF::OnWidthUnit(wxCommandEvent&)
{
    SwitchLengthUnit(ID_WIDTH_UNIT, ID_WIDTH_TEXT, widthText_, widthUnit_);
}

void ImageSizePanelWithResolutionTIFF::OnHeightUnit(wxCommandEvent&)
{
    SwitchLengthUnit(ID_HEIGHT_UNIT, ID_HEIGHT_TEXT, heightText_, heightUnit_);
}

void ImageSizePanelWithResolutionTIFF::SwitchLengthUnit(int choiceId, int textId, wxString& text,
                                                        wxString& unit)
{
    // If either control is missing, the unit member stays unchanged too.
    auto* choice = wxDynamicCast(FindWindowById(choiceId, this), wxChoice);
    auto* box = wxDynamicCast(FindWindowById(textId, this), wxTextCtrl);
    if (!choice || !box)
        return;
    // The new unit alone decides the direction.
    unit = choice->GetStringSelection();
    // For example, switching to inch with "25.4" in the box converts from mm and gives 1 inch,
    // which is formatted with precision 4 in the user's separator.
    double value = ParseTypedNumber(text, decimalSeparator_);
    if (IsUnit(unit, "inch"))
        ConvertLength(value, UNIT_MM, UNIT_INCH);
    else
        ConvertLength(value, UNIT_INCH, UNIT_MM);
    text = FormatTypedNumber(value, 4, decimalSeparator_);
    box->SetValue(text);
    box->SetInsertionPointEnd();
    box->SetFocus();
}

void ImageSizePanelWithResolutionTIFF::OnResolutionUnit(wxCommandEvent&)
{
    auto* choice = wxDynamicCast(FindWindowById(ID_RESOLUTION_UNIT, this), wxChoice);
    auto* box = wxDynamicCast(FindWindowById(ID_RESOLUTION_TEXT, this), wxTextCtrl);
    if (!choice || !box)
        return;
    // The same pattern applies here: choosing pixels/inch means the old value was per cm, so 100
    // pixels/cm becomes 254 pixels/inch.
    resolutionUnit_ = choice->GetStringSelection();
    double value = ParseTypedNumber(resolutionText_, decimalSeparator_);
    if (IsUnit(resolutionUnit_, "pixels/inch"))
        ConvertResolution(value, RESOLUTION_PPCM, RESOLUTION_PPI);
    else
        ConvertResolution(value, RESOLUTION_PPI, RESOLUTION_PPCM);
    resolutionText_ = FormatTypedNumber(value, 4, decimalSeparator_);
    box->SetValue(resolutionText_);
    box->SetInsertionPointEnd();
    box->SetFocus();
}

void ImageSizePanelWithResolutionTIFF::OnFitToPage(wxCommandEvent& event)
{
    fitToPage_ = event.IsChecked();
    // Fit to page and shrink to fit are kept opposite.
    shrinkToFit_ = !fitToPage_;
}

void ImageSizePanelWithResolutionTIFF::OnShrinkToFit(wxCommandEvent& event)
{
    shrinkToFit_ = event.IsChecked();
    fitToPage_ = !shrinkToFit_;
}

void ImageSizePanelWithResolutionTIFF::OnScaleToPrintableArea(wxCommandEvent& event)
{
    scaleToPrintableArea_ = event.IsChecked();
}

bool ImageSizePanelWithResolutionTIFF::ValidateImageSize()
{
    // Only the active mode is checked. Custom size checks both dimensions when proportions are
    // free and only the chosen one when constrained. Forced resolution checks the resolution.
    // Original size and auto-scale always pass.
    if (customSize_) {
        if (!constrainProportions_) {
            // Short-circuiting stops at the first rejected dimension, so at most one message
            // appears.
            return ValidateSizeValue(widthText_, widthUnit_, ID_WIDTH_TEXT) &&
                   ValidateSizeValue(heightText_, heightUnit_, ID_HEIGHT_TEXT);
        }
        if (widthOption_)
            return ValidateSizeValue(widthText_, widthUnit_, ID_WIDTH_TEXT);
        if (heightOption_)
            return ValidateSizeValue(heightText_, heightUnit_, ID_HEIGHT_TEXT);
        return true;
    }
    if (forceResolution_)
        return ValidateResolution();
    return true;
}

bool ImageSizePanelWithResolutionTIFF::ValidateSizeValue(const wxString& text, const wxString& unit,
                                                         int textId)
{
    const double value = ParseTypedNumber(text, decimalSeparator_);
    wxString range;
    wxString replacement;
    if (IsUnit(unit, "inch")) {
        // The accepted range is the one the message states, 0.25 to 48 inches; a rejected value is
        // replaced by the lower bound.
        if (kImageSizeInches.Holds(value))
            return true;
        range = "(0.25in - 48in)";
        replacement = _("0.25");
    } else if (IsUnit(unit, "mm")) {
        if (kImageSizeMillimetres.Holds(value))
            return true;
        range = _("(5mm - 1220mm)");
        replacement = _("5");
    } else {
        // A unit that is neither inch nor mm, an empty one included, passes unchecked.
        return true;
    }
    ShowRangeMessage(range, _("Width") + " / " + _("Height"));
    // The replacement goes into the control, so the user sees the lower bound in the rejected box,
    // which also takes the focus.
    ReplaceRejectedValue(textId, replacement);
    return false;
}

bool ImageSizePanelWithResolutionTIFF::ValidateResolution()
{
    const double value = ParseTypedNumber(resolutionText_, decimalSeparator_);
    wxString range;
    if (IsUnit(resolutionUnit_, "pixels/inch")) {
        // The accepted range is the one the message states, 1 to 4000 pixels/inch.
        if (kResolutionPerInch.Holds(value))
            return true;
        range = _("(1 - 4000 pixels/inch)");
    } else if (IsUnit(resolutionUnit_, "pixels/cm")) {
        if (kResolutionPerCentimetre.Holds(value))
            return true;
        range = _("(1 - 100,000 pixels/cm)");
    } else {
        // A resolution unit that is neither known label passes unchecked.
        return true;
    }
    ShowRangeMessage(range, _("Resolution"));
    ReplaceRejectedValue(ID_RESOLUTION_TEXT, _("1"));
    return false;
}

void ImageSizePanelWithResolutionTIFF::ReplaceRejectedValue(int textId, const wxString& replacement)
{
    auto* box = wxDynamicCast(FindWindowById(textId, this), wxTextCtrl);
    // Without the box the message still shows, but no text is replaced.
    if (!box)
        return;
    box->SetValue(replacement);
    box->SetFocus();
    box->SetInsertionPointEnd();
}
