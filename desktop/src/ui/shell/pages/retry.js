// The address to go back to rides on the button as data, never as script
// text, so no address can change what this script does.
const retry = document.getElementById("retry");
retry.addEventListener("click", () => location.replace(retry.dataset.address));
