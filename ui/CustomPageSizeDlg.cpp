/*
 * Runs a dialog, modal or modeless, in which a page width and height are typed in inches,
 * millimetres or points and checked against the server's limits. The typed sizes are kept in
 * points, updated on every text change. width_, height_ and the four limits hold the same sizes in
 * the unit shown, and they are recomputed when the unit changes. OK recomputes the shown sizes
 * from the points and checks width, then height, before closing; GetPageSize reports the points.
 */
#include "ui/CustomPageSizeDlg.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/CustomPageSizeDlgLayout.h"
#include "ui/CustomSizeEditRules.h"
#include "ui/SettingsValues.h"

namespace {
const double LETTER_WIDTH_POINTS = 612;
const double LETTER_HEIGHT_POINTS = 792;
// The floor is checked in whatever unit is shown: 0.1 inch, 0.1 mm or 0.1 point.
const double SMALLEST_DIMENSION = 0.1;  // in the unit shown, whatever it is

bool Within(double value, double minimum, double maximum)
{
    return value >= minimum && value <= maximum;
}

double Converted(double value, Unit_t from, Unit_t to)
{
    // ConvertLength works in place; this wrapper returns the converted copy so it can be used
    // inside expressions.
    ConvertLength(value, from, to);
    return value;
}

const int MESSAGE_STYLE = wxOK | wxICON_INFORMATION | wxSTAY_ON_TOP;
}

DimensionCheck CheckDimension(double value, double minimum, double maximum)
{
    // For example, with a minimum of 3 and a maximum of 20, 0.05 and 25 are out of range, 2 is
    // below the printable minimum, and 0.1 and 5 are accepted.
    if (value < SMALLEST_DIMENSION || value > maximum)
        return DimensionCheck::OutOfRange;
    if (value > SMALLEST_DIMENSION && value < minimum)
        return DimensionCheck::BelowPrintableMinimum;
    return DimensionCheck::Accepted;
}

wxBEGIN_EVENT_TABLE(CustomPageSizeDlg, wxDialog)
    EVT_RADIOBUTTON(ID_CUSTOM_UNIT_INCH, CustomPageSizeDlg::OnInch)
    EVT_RADIOBUTTON(ID_CUSTOM_UNIT_MM, CustomPageSizeDlg::OnMillimetre)
    EVT_RADIOBUTTON(ID_CUSTOM_UNIT_POINT, CustomPageSizeDlg::OnPoint)
    EVT_BUTTON(wxID_OK, CustomPageSizeDlg::OnOk)
    EVT_TEXT(ID_CUSTOM_WIDTH, CustomPageSizeDlg::OnWidthText)
    EVT_TEXT(ID_CUSTOM_HEIGHT, CustomPageSizeDlg::OnHeightText)
wxEND_EVENT_TABLE()

CustomPageSizeDlg::CustomPageSizeDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                     double minimumWidth, double maximumWidth,
                                     double minimumHeight, double maximumHeight, double width,
                                     double height, Unit_t unit, bool lengthWording)
    : wxDialog(parent, id, title, wxDefaultPosition, wxSize(-1, 185)),
      width_(width),
      height_(height),
      unit_(unit),
      lengthWording_(lengthWording),
      decimalSeparator_(wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER))
{
    // If either size is outside its limits, both are replaced: by Letter converted into the
    // dialog's unit when it fits both ranges, otherwise by the two minimums.
    if (!Within(width_, minimumWidth, maximumWidth) || !Within(height_, minimumHeight, maximumHeight)) {
        const double letterWidth = Converted(LETTER_WIDTH_POINTS, UNIT_POINT, unit_);
        const double letterHeight = Converted(LETTER_HEIGHT_POINTS, UNIT_POINT, unit_);
        const bool letterFits = Within(letterWidth, minimumWidth, maximumWidth) &&
                                Within(letterHeight, minimumHeight, maximumHeight);
        width_ = letterFits ? letterWidth : minimumWidth;
        height_ = letterFits ? letterHeight : minimumHeight;
    }
    SetLimits(minimumWidth, maximumWidth, minimumHeight, maximumHeight);
    BuildCustomPageSizeLayout(this, parent, true, true, lengthWording_);
    for (const auto& [id, value] : {std::pair<int, double>{ID_CUSTOM_WIDTH, width_},
                                    std::pair<int, double>{ID_CUSTOM_HEIGHT, height_}}) {
        // ChangeValue fills the fields without sending a text event, so the edit handlers do not
        // run here and the points are computed directly below.
        if (auto* field = wxDynamicCast(FindWindowById(id, this), wxTextCtrl))
            field->ChangeValue(Number(value));
    }
    widthInPoints_ = Converted(width_, unit_, UNIT_POINT);
    heightInPoints_ = Converted(height_, unit_, UNIT_POINT);
    // Passing the current unit as `previous` leaves the limits as they are and only rewrites the
    // fields and range labels.
    RefreshForUnit(unit_);
    const int unitButtons[] = {ID_CUSTOM_UNIT_INCH, ID_CUSTOM_UNIT_MM, ID_CUSTOM_UNIT_POINT};
    // The array is indexed by the unit value itself; a unit outside inch to point selects the
    // point button.
    const int unitButton = unit_ >= UNIT_INCH && unit_ <= UNIT_POINT ? unitButtons[unit_]
                                                                      : ID_CUSTOM_UNIT_POINT;
    if (auto* button = wxDynamicCast(FindWindowById(unitButton, this), wxRadioButton))
        button->SetValue(true);
}

CustomPageSizeDlg::~CustomPageSizeDlg() = default;

void CustomPageSizeDlg::GetPageSize(double& width, double& height, Unit_t& unit) const
{
    width = widthInPoints_;
    height = heightInPoints_;
    unit = UNIT_POINT;
}

void CustomPageSizeDlg::SetLimits(double minimumWidth, double maximumWidth, double minimumHeight,
                                  double maximumHeight)
{
    // Because the limits are rounded here, a unit switch converts the rounded limits, whereas the
    // sizes are rebuilt from unrounded points.
    minimumWidth_ = RoundToHundredths(minimumWidth);
    maximumWidth_ = RoundToHundredths(maximumWidth);
    minimumHeight_ = RoundToHundredths(minimumHeight);
    maximumHeight_ = RoundToHundredths(maximumHeight);
}

wxString CustomPageSizeDlg::Number(double value) const
{
    return FormatTypedNumber(value, 2, decimalSeparator_);
}

void CustomPageSizeDlg::RefreshForUnit(Unit_t previous)
{
    // The sizes are rebuilt from the point values, which the text handlers keep current; the
    // limits exist only in the shown unit, hence the conversion from `previous`.
    width_ = Converted(widthInPoints_, UNIT_POINT, unit_);
    height_ = Converted(heightInPoints_, UNIT_POINT, unit_);
    if (auto* field = wxDynamicCast(FindWindowById(ID_CUSTOM_WIDTH, this), wxTextCtrl))
        field->ChangeValue(Number(width_));
    if (auto* field = wxDynamicCast(FindWindowById(ID_CUSTOM_HEIGHT, this), wxTextCtrl))
        field->ChangeValue(Number(height_));
    SetLimits(Converted(minimumWidth_, previous, unit_), Converted(maximumWidth_, previous, unit_),
              Converted(minimumHeight_, previous, unit_), Converted(maximumHeight_, previous, unit_));
    const auto range = [this](double minimum, double maximum) {
        return "(" + Number(minimum) + " - " + Number(maximum) + ")";
    };
    if (auto* label = wxDynamicCast(FindWindowById(ID_CUSTOM_WIDTH_RANGE, this), wxStaticText))
        label->SetLabel(range(minimumWidth_, maximumWidth_));
    if (auto* label = wxDynamicCast(FindWindowById(ID_CUSTOM_HEIGHT_RANGE, this), wxStaticText))
        label->SetLabel(range(minimumHeight_, maximumHeight_));
    // Ranges in millimetres or points may need more room than the blanks kept for them.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void CustomPageSizeDlg::ChangeUnit(Unit_t unit)
{
    // The old unit is saved before unit_ is overwritten, because RefreshForUnit needs both to
    // convert the limits.
    const Unit_t previous = unit_;
    unit_ = unit;
    RefreshForUnit(previous);
}

void CustomPageSizeDlg::OnInch(wxCommandEvent&)
{
    ChangeUnit(UNIT_INCH);
}

void CustomPageSizeDlg::OnMillimetre(wxCommandEvent&)
{
    ChangeUnit(UNIT_MM);
}

void CustomPageSizeDlg::OnPoint(wxCommandEvent&)
{
    ChangeUnit(UNIT_POINT);
}

double CustomPageSizeDlg::EditField(wxTextCtrl* field, double maximum, wxString& lastAccepted)
{
    const FieldEdit edit = ApplyEditRules(field->GetValue(), field->GetInsertionPoint(),
                                          decimalSeparator_, maximum, lastAccepted);
    // ChangeValue puts back the corrected text without raising another text event that would
    // re-enter this handler.
    if (edit.replaced) {
        field->ChangeValue(edit.text);
        field->SetInsertionPoint(edit.insertionPoint);
    }
    // The text is parsed with the locale's decimal separator, and the value comes back in points
    // whatever unit is shown.
    return Converted(ParseTypedNumber(field->GetValue(), decimalSeparator_), unit_, UNIT_POINT);
}

void CustomPageSizeDlg::OnWidthText(wxCommandEvent& event)
{
    if (auto* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl))
        widthInPoints_ = EditField(field, maximumWidth_, lastAcceptedWidth_);
}

void CustomPageSizeDlg::OnHeightText(wxCommandEvent& event)
{
    if (auto* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl))
        heightInPoints_ = EditField(field, maximumHeight_, lastAcceptedHeight_);
}

void CustomPageSizeDlg::OnOk(wxCommandEvent&)
{
    // The handlers only update the points, so width_ and height_ are refreshed from them before
    // checking; this also reformats both fields.
    RefreshForUnit(unit_);
    bool ok = ValidateDimension(width_, minimumWidth_, maximumWidth_, true);
    // Height is checked only after width passes, so at most one out-of-range warning appears per
    // press.
    if (ok)
        ok = ValidateDimension(height_, minimumHeight_, maximumHeight_, false);
    // The dialog's validators run after the size checks, and any failure leaves the dialog open.
    if (!Validate() || !TransferDataFromWindow() || !ok)
        return;
    // A modeless dialog is hidden with wxID_OK as its return code instead of ending a modal loop.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

wxString CustomPageSizeDlg::DimensionWord(bool isWidth) const
{
    if (isWidth)
        return _("Width");
    // With lengthWording_, the second dimension is called "Length" instead of "Height".
    return lengthWording_ ? _("Length") : _("Height");
}

bool CustomPageSizeDlg::ValidateDimension(double value, double minimum, double maximum,
                                          bool isWidth)
{
    switch (CheckDimension(value, minimum, maximum)) {
    case DimensionCheck::OutOfRange: {
        wxString message = _("An integer between [FB3Range] is required for [FB3Parameter]");
        // Replace with false changes only the first placeholder; the range is Number(minimum), a
        // hyphen, then Number(maximum).
        message.Replace("[FB3Range]", Number(minimum) + "-" + Number(maximum), false);
        message.Replace("[FB3Parameter]", DimensionWord(isWidth), false);
        wxMessageDialog(nullptr, message, _("Warning"), MESSAGE_STYLE).ShowModal();
        return false;
    }
    case DimensionCheck::BelowPrintableMinimum: {
        wxString message = _("The page size (PlaceHolder) selected is smaller than the engine "
                             "supports for printing. However this page size may be used for "
                             "imposition, or in conjunction with a larger sheet size chosen in "
                             "job properties.");
        message.Replace("(PlaceHolder)", DimensionWord(isWidth));
        wxMessageBox(message, _("Warning"), MESSAGE_STYLE, nullptr);
        // This case only warns, and the size is still accepted.
        return true;
    }
    case DimensionCheck::Accepted:
        break;
    }
    return true;
}
