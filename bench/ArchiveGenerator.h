#pragma once

#include <QString>

// Fills a freshly built archive with eighteen years of a family's records: a diary entry every
// day, monthly physical exams, a busy account book over every income and expense item, twelve school
// years of weekly exams, a dozen courses and tens of thousands of photo links.
struct ArchiveSize
{
    int diaryDays = 18 * 365;
    int exams = 18 * 12;
    int accounts = 20000;
    int photoLinks = 40000;
    int videoLinks = 5000;
    int events = 600;
    int schoolExams = 480;
    int courses = 12;
};

void generateArchive(const QString &path, const ArchiveSize &size = {});
