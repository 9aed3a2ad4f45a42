#pragma once

#include <vector>

#include "effects/AppCurve.h"
#include "effects/trail/AppTrailRendererBaseComponent.h"

/// A trail that keeps one section a frame of where its object was and which way was up, and smooths them into a
/// denser line that twists from one section's up to the next.
class AppTrailRendererComponent : public AppTrailRendererBaseComponent {
public:
    struct stTrailSections {
        Vector3 Position;
        Vector3 UpDirection;
        Quaternion ToAngle;
    };

    static constexpr float SECTION_TIME = 0.033333335f;

    // The smallest trail that has a span to smooth and a twist to divide.
    static constexpr int MIN_SECTIONS = 2;
    static constexpr int MIN_COMPLETION = 2;

    static void Describe(Fields<AppTrailRendererComponent>& fields);

    void Clear() override;
    void LateExecution(float delta_time) override;

    int GetCompletionCount() const;
    const std::vector<Vector3>& GetPoints() const { return m_positions; }
    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    int GetEnableIndex() const { return m_enable_index; }

    int CompletionCount = 2;

protected:
    void MeshSetting() override;
    void InitializePositions() override;

private:
    void UpdateSection(Vector3 diff);
    void UpdatePositions(int completion_count);
    void UpdateUVs(int completion_count);
    void UpdateMesh(int completion_count);

    std::vector<stTrailSections> m_sections;
    int m_enable_index = 0;
    int m_made_for_completion = 0; ///< The points per span that the arrays were sized for.
};
