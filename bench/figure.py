from dataclasses import dataclass


@dataclass
class Figure:
    """A cost beside its baseline from the same run. It may be `limit` times the baseline."""

    what: str
    value: float
    baseline_is: str
    baseline: float
    unit: str
    limit: float

    @property
    def met(self):
        return self.value <= self.baseline * self.limit

    def __str__(self):
        ratio = f"{self.value / self.baseline:.2f}" if self.baseline else "-"
        return (
            f"{'ok  ' if self.met else 'MISS'} {self.what}: {self.value:.5g} {self.unit}; "
            f"{self.baseline_is}: {self.baseline:.5g} {self.unit}; "
            f"ratio {ratio}, at most {self.limit:g}"
        )
