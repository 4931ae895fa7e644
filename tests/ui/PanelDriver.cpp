#include "PanelDriver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
wxWindow* Control(wxWindow* panel, int id)
{
    wxWindow* control = wxWindow::FindWindowById(id, panel);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

void Send(wxWindow* control, wxEventType type, int value, const wxString& text = wxString())
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    event.SetString(text);
    control->GetEventHandler()->ProcessEvent(event);
}
}

void Click(wxWindow* panel, int id)
{
    wxWindow* control = Control(panel, id);
    if (!control)
        return;
    EXPECT_TRUE(control->IsEnabled()) << "control " << id << " is disabled";
    if (auto* radio = wxDynamicCast(control, wxRadioButton)) {
        radio->SetValue(true);
        Send(radio, wxEVT_RADIOBUTTON, 1);
    } else if (auto* check = wxDynamicCast(control, wxCheckBox)) {
        check->SetValue(!check->GetValue());
        Send(check, wxEVT_CHECKBOX, check->GetValue());
    } else if (wxDynamicCast(control, wxButton)) {
        Send(control, wxEVT_BUTTON, 0);
    } else {
        ADD_FAILURE() << "control " << id << " cannot be clicked";
    }
}

void Choose(wxWindow* panel, int id, const wxString& item)
{
    wxWindow* control = Control(panel, id);
    if (!control)
        return;
    EXPECT_TRUE(control->IsEnabled()) << "control " << id << " is disabled";
    // A combo box is a choice too on some toolkits, so it is tested first.
    if (auto* combo = wxDynamicCast(control, wxComboBox)) {
        ASSERT_TRUE(combo->SetStringSelection(item)) << item;
        Send(combo, wxEVT_COMBOBOX, combo->GetSelection(), item);
    } else if (auto* choice = wxDynamicCast(control, wxChoice)) {
        ASSERT_TRUE(choice->SetStringSelection(item)) << item;
        Send(choice, wxEVT_CHOICE, choice->GetSelection(), item);
    } else {
        ADD_FAILURE() << "control " << id << " has no items";
    }
}

void Type(wxWindow* panel, int id, const wxString& text)
{
    auto* box = wxDynamicCast(Control(panel, id), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsEnabled()) << "control " << id << " is disabled";
    box->SetValue(text);
}

void TypeKey(wxWindow* window, int id, wxUniChar key)
{
    auto* box = wxDynamicCast(Control(window, id), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    const long caret = box->GetInsertionPoint();
    wxString text = box->GetValue();
    text.insert(caret, 1, key);
    box->ChangeValue(text);
    box->SetInsertionPoint(caret + 1);
    wxCommandEvent event(wxEVT_TEXT, id);
    event.SetEventObject(box);
    event.SetString(text);
    box->GetEventHandler()->ProcessEvent(event);
}

void Retype(wxWindow* window, int id, const wxString& text)
{
    auto* box = wxDynamicCast(Control(window, id), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    box->ChangeValue(wxString());
    box->SetInsertionPoint(0);
    for (wxUniChar key : text)
        TypeKey(window, id, key);
}

long CaretOf(wxWindow* window, int id)
{
    auto* box = wxDynamicCast(Control(window, id), wxTextCtrl);
    return box ? box->GetInsertionPoint() : -1;
}

bool IsEnabled(wxWindow* panel, int id)
{
    wxWindow* control = Control(panel, id);
    return control && control->IsEnabled();
}

bool IsOn(wxWindow* panel, int id)
{
    wxWindow* control = Control(panel, id);
    if (auto* radio = wxDynamicCast(control, wxRadioButton))
        return radio->GetValue();
    if (auto* check = wxDynamicCast(control, wxCheckBox))
        return check->GetValue();
    ADD_FAILURE() << "control " << id << " has no on/off state";
    return false;
}

wxString TextOf(wxWindow* panel, int id)
{
    wxWindow* control = Control(panel, id);
    if (auto* box = wxDynamicCast(control, wxTextCtrl))
        return box->GetValue();
    if (auto* label = wxDynamicCast(control, wxStaticText))
        return label->GetLabel();
    if (auto* combo = wxDynamicCast(control, wxComboBox))
        return combo->GetValue();
    if (auto* choice = wxDynamicCast(control, wxChoice))
        return choice->GetStringSelection();
    ADD_FAILURE() << "control " << id << " shows no text";
    return wxString();
}
