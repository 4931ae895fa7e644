#include "ui/PageSizePanelWithTIFF.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/valgen.h>

#include "Plugin/common/NumberText.h"
#include "ui/CustomPageSize.h"
#include "ui/CustomPageSizeDlg.h"
#include "ui/EnableControls.h"
#include "ui/PageSizeList.h"
#include "ui/PageSizeSection.h"
#include "ui/SectionFrame.h"
#include "ui/SettingsPanelIds.h"
#include "ui/SettingsValues.h"

namespace {
const char* const DEFAULT_SIZE_NAME = "Default Size";

Unit_t UnitFromSetting(const wxString& value, Unit_t current)
{
    if (value.empty() || value == "0")
        return UNIT_INCH;
    if (value == "1")
        return UNIT_MM;
    if (value == "2")
        return UNIT_POINT;
    return current;
}

double Converted(double value, Unit_t from, Unit_t to)
{
    ConvertLength(value, from, to);
    return value;
}
}

wxBEGIN_EVENT_TABLE(PageSizePanelWithTIFF, OutputFileTypePanelWithTIFF)
    EVT_RADIOBUTTON(ID_PORTRAIT, PageSizePanelWithTIFF::OnPortrait)
    EVT_RADIOBUTTON(ID_LANDSCAPE, PageSizePanelWithTIFF::OnLandscape)
    EVT_CHECKBOX(ID_AUTO_ROTATE, PageSizePanelWithTIFF::OnAutoRotate)
    EVT_COMBOBOX(ID_IMAGE_POSITION_BOX, PageSizePanelWithTIFF::OnSelectionChanged)
    EVT_COMBOBOX(ID_PAGE_SIZE_BOX, PageSizePanelWithTIFF::OnSelectionChanged)
    EVT_BUTTON(ID_CUSTOM_PAGE_SIZE_BUTTON, PageSizePanelWithTIFF::OnCustomPageSize)
wxEND_EVENT_TABLE()

PageSizePanelWithTIFF::PageSizePanelWithTIFF(wxWindow* parent, bool showSettings,
                                             bool controlsEnabled)
    : OutputFileTypePanelWithTIFF(parent, showSettings, controlsEnabled),
      selectedPageSize_(DEFAULT_SIZE_NAME),
      imagePosition_(_("Center"))
{
    pageSizeNames_.Add(DEFAULT_SIZE_NAME);
}

void PageSizePanelWithTIFF::SetPageSizeNames(wxArrayString names)
{
    pageSizeNames_ = std::move(names);
}

void PageSizePanelWithTIFF::SetCustomPageSizeLimits(CustomPageSizeLimits limits)
{
    customSizeLimits_ = std::move(limits);
}

void PageSizePanelWithTIFF::SetPageSizeRecords(std::vector<SheetInfoEntry> records)
{
    pageSizeRecords_ = std::move(records);
}

wxComboBox* PageSizePanelWithTIFF::SizeBox()
{
    return wxDynamicCast(FindWindowById(ID_PAGE_SIZE_BOX, this), wxComboBox);
}

bool PageSizePanelWithTIFF::BindValidators()
{
    if (!ShowsSettings())
        return true;
    OutputFileTypePanelWithTIFF::BindValidators();
    if (wxComboBox* sizeBox = SizeBox()) {
        sizeBox->Append(pageSizeNames_);
        // Wide enough for a custom size entry as well, which joins the box later: the widest the
        // custom page size dialog allows (four digits before the point, millimetres).
        const int widest = sizeBox->Append(CustomSizeEntry(8888.88, 8888.88, UNIT_MM));
        SetMinimumWidth(sizeBox, PAGE_BOX_WIDTH);
        sizeBox->Delete(widest);
        sizeBox->SetValidator(wxGenericValidator(&selectedPageSize_));
    }
    const std::pair<int, bool*> flags[] = {{ID_PORTRAIT, &portrait_},
                                           {ID_LANDSCAPE, &landscape_},
                                           {ID_AUTO_ROTATE, &autoRotate_}};
    for (const auto& [id, member] : flags) {
        if (wxWindow* control = FindWindowById(id, this))
            control->SetValidator(wxGenericValidator(member));
    }
    if (wxWindow* positionBox = FindWindowById(ID_IMAGE_POSITION_BOX, this))
        positionBox->SetValidator(wxGenericValidator(&imagePosition_));
    return true;
}

bool PageSizePanelWithTIFF::LoadSettings(SettingsMap& settings)
{
    if (!ShowsSettings())
        return true;
    portrait_ = ReadFlag(settings, "ORIENTATIONPOTRAIT", true);
    landscape_ = ReadFlag(settings, "ORIENTATIONLANDSCAPE", false);
    autoRotate_ = ReadFlag(settings, "AUTOROTATE", false);
    selectedPageSize_ = SelectStoredPageSize(pageSizeNames_, pageSizeRecords_,
                                             settings["DEFAULTPAGESIZE"], selectedPageSize_);
    const wxString& position = settings["IMAGEPOSITION"];
    imagePosition_ = position.empty() ? _("Center") : ImagePositionLabelShown(position);

    // A stored size that is not a number counts as absent: the first paper's size, else the
    // value the panel had.
    if (!ParseDecimal(settings["CUSTOMPAGEWIDTH"], customWidth_) && !pageSizeRecords_.empty())
        customWidth_ = pageSizeRecords_.front().Width;
    if (!ParseDecimal(settings["CUSTOMPAGEHEIGHT"], customHeight_) && !pageSizeRecords_.empty())
        customHeight_ = pageSizeRecords_.front().Height;
    customSizeUnit_ = UnitFromSetting(settings["CUSTOMPAGETUNIT"], customSizeUnit_);

    customPageSize_ = settings["CUSTOMPAGESIZE"] == "1";
    wxComboBox* sizeBox = SizeBox();
    if (customPageSize_) {
        AppendCustomSizeEntry(customWidth_, customHeight_);
    } else if (sizeBox && !selectedPageSize_.empty() &&
               sizeBox->FindString(selectedPageSize_, true) == wxNOT_FOUND) {
        // A read-only box shows only its entries: a stored size that the server does not list
        // becomes one, so that it shows and is stored back unchanged.
        sizeBox->Append(selectedPageSize_);
    }
    EnableControls(this, PAGE_CONTROLS_LOADED, ControlsEnabled());
    TransferDataToWindow();
    OutputFileTypePanelWithTIFF::LoadSettings(settings);
    return true;
}

bool PageSizePanelWithTIFF::SaveSettings(SettingsMap& settings)
{
    if (!ShowsSettings())
        return true;
    const wxString boxText = SizeBox() ? SizeBox()->GetValue() : selectedPageSize_;
    if (pageSizeNames_.Index(boxText, true) != wxNOT_FOUND) {
        customPageSize_ = false;
        settings["CUSTOMPAGESIZE"] = FlagText(false);
    } else {
        TakeSelectedCustomEntry();
    }
    OutputFileTypePanelWithTIFF::SaveSettings(settings);
    settings["DEFAULTPAGESIZE"] = StoredPageSizeName(pageSizeRecords_, selectedPageSize_);
    settings["ORIENTATIONPOTRAIT"] = FlagText(portrait_);
    settings["ORIENTATIONLANDSCAPE"] = FlagText(landscape_);
    settings["AUTOROTATE"] = FlagText(autoRotate_);
    settings["IMAGEPOSITION"] = imagePosition_;
    ApplySelectedPaper(pageSizeRecords_, selectedPageSize_, settings);
    if (customPageSize_)
        ApplyCustomPageSize(customWidth_, customHeight_, customSizeUnit_, customSizeLimits_,
                            settings);
    return true;
}

void PageSizePanelWithTIFF::TakeSelectedCustomEntry()
{
    for (auto entry = customEntries_.rbegin(); entry != customEntries_.rend(); ++entry) {
        if (entry->text == selectedPageSize_) {
            customPageSize_ = true;
            customWidth_ = entry->width;
            customHeight_ = entry->height;
            return;
        }
    }
    // Neither listed nor custom: a stored paper that this server does not list, kept as it was.
    customPageSize_ = false;
}

void PageSizePanelWithTIFF::AppendCustomSizeEntry(double width, double height)
{
    // Converted copies only: converting the sizes there and back could leave 611.99... points,
    // which the page size command would truncate to 611.
    const wxString text = CustomSizeEntry(Converted(width, UNIT_POINT, customSizeUnit_),
                                          Converted(height, UNIT_POINT, customSizeUnit_),
                                          customSizeUnit_);
    customEntries_.push_back({text, width, height});
    // The custom size is the page: the next transfer to the window must not select another.
    selectedPageSize_ = text;
    if (wxComboBox* sizeBox = SizeBox()) {
        sizeBox->Append(text);
        sizeBox->SetSelection(sizeBox->GetCount() - 1);
    }
}

void PageSizePanelWithTIFF::OnPortrait(wxCommandEvent& event)
{
    portrait_ = event.IsChecked();
    landscape_ = !portrait_;
}

void PageSizePanelWithTIFF::OnLandscape(wxCommandEvent& event)
{
    landscape_ = event.IsChecked();
    portrait_ = !landscape_;
}

void PageSizePanelWithTIFF::OnAutoRotate(wxCommandEvent& event)
{
    autoRotate_ = event.IsChecked();
}

void PageSizePanelWithTIFF::OnSelectionChanged(wxCommandEvent& event)
{
    // The choice reaches its member through the box's validator now: the mode buttons transfer
    // the members to the window, which would otherwise put the previous choice back.
    wxWindow* box = FindWindowById(event.GetId(), this);
    if (box && box->GetValidator())
        box->GetValidator()->TransferFromWindow();
}

void PageSizePanelWithTIFF::OnCustomPageSize(wxCommandEvent&)
{
    // The dialog works in the panel's unit; the panel keeps its sizes in points throughout, so
    // a cancelled dialog leaves them exactly as they were.
    const CustomPageSizeLimits& limits = customSizeLimits_;
    CustomPageSizeDlg dialog(this, wxID_ANY, _("Custom page size"),
                             Converted(limits.MinMediaWidth, UNIT_POINT, customSizeUnit_),
                             Converted(limits.MaxMediaWidth, UNIT_POINT, customSizeUnit_),
                             Converted(limits.MinMediaHeight, UNIT_POINT, customSizeUnit_),
                             Converted(limits.MaxMediaHeight, UNIT_POINT, customSizeUnit_),
                             Converted(customWidth_, UNIT_POINT, customSizeUnit_),
                             Converted(customHeight_, UNIT_POINT, customSizeUnit_),
                             customSizeUnit_, limits.SubstrateHeightToLength);
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    customPageSize_ = true;
    Unit_t unit = UNIT_POINT;
    dialog.GetPageSize(customWidth_, customHeight_, unit);
    AppendCustomSizeEntry(customWidth_, customHeight_);
}
