#include "CompanionPane.h"

CompanionPane::CompanionPane(QWidget* parent) : QWidget(parent) {}

CompanionPane::~CompanionPane() = default;

void CompanionPane::Navigate(const QString& address)
{
    m_requestedAddress = address;
    emit navigationRequested(address);
}
